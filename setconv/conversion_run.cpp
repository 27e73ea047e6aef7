// The suit loop: parseNextSuit opens the picker of suit n, the picker's
// done button calls advanceRun, which opens the picker of suit n+1 or,
// after the last suit, writes the set list.
#include "setconv/conversion_run.h"

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "setconv/item_picker.h"
#include "setconv/item_table_check.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "setconv/suit_records.h"

namespace {

void advanceRun();

// Raises the suit counter to n, maps suit line n into the record of suit
// n and opens the item picker for it, modally over the main window;
// returns when the picker is gone.
void parseNextSuit() {
  KestraneState& state = kestrane();
  const int32_t n = ++state.suitCounter;
  const std::size_t index = suitIndex(n);
  MappedSuit suit = mapSuitLine(state.suitLines[index]);
  SuitTable& table = state.suitTable;
  table.attributeTexts[index] = std::move(suit.attributeText);
  table.field1Texts[index] = std::move(suit.field1Text);
  table.suitNames[index] = std::move(suit.suitName);
  table.field30Texts[index] = std::move(suit.field30Text);
  openItemPicker(advanceRun);
}

// Set-list line n: the suit number, field-1 text, suit name, item text,
// the zero block followed by the attribute text, and field-30 text,
// separated by TABs, ending in CR LF.
Text setListLine(int32_t n) {
  const SuitTable& table = kestrane().suitTable;
  const std::size_t index = suitIndex(n);
  return intToText(n) + "\t" + table.field1Texts[index] + "\t" + table.suitNames[index] + "\t" +
         table.itemTexts[index] + "\t" + Text(zeroBlock) + table.attributeTexts[index] + "\t" +
         table.field30Texts[index] + "\r\n";
}

// Appends to the log box where this run's backup lies, when it kept one,
// on a line of its own: the banner ends without a line end.
void logBackupRun() {
  const Text line = kestrane().backupRun->logLine();
  if (line.empty()) return;
  appendText(logBox, getText(logBox).ends_with("\r\n") ? line : "\r\n" + line);
}

// Builds the set list in the main window's output buffer box, one line
// per suit up to the suit counter, writes the box's text to
// .\Envir\GroupItemList.txt and tells the operator: where the old list's
// backup lies in the log box, when one was kept, and the completion
// message when the whole file was written, otherwise that it could not be
// saved (the old file then keeps its bytes), naming the file beside it
// that blocked the write if one did, or the backup folder where the old
// list could not be kept.
void writeSetList() {
  setText(outputBufferBox, "");
  const int32_t count = kestrane().suitCounter;
  for (int32_t n = 1; n <= count; ++n) appendText(outputBufferBox, setListLine(n));
  const KestraneTexts& texts = kestraneTexts();
  // Built from the records, not from the old list: it replaces whatever
  // the list holds.
  const Replacement saved = replaceFile(texts.setListPath, getText(outputBufferBox), nullptr, *kestrane().backupRun);
  kestrane().backupRun->finish();
  logBackupRun();
  if (saved.done()) {
    messageBox(texts.completion);
  } else if (saved.outcome == ReplaceOutcome::BackupNotMade) {
    // Not the list: the backup folder is what stood in the way.
    messageBox(texts.backupNotMadeHead + kestrane().backupRun->folderName() + texts.backupNotMadeTail);
  } else {
    messageBox(saved.blocker.empty() ? texts.setListNotSaved
                                     : texts.setListNotSaved + texts.blockedBy + saved.blocker);
  }
}

// The picker's done step, after it stored the suit's item text and asked
// for its own destruction: while suits remain, the next suit's picker
// opens once the running handlers have returned (so waits never nest
// deeper than one picker); after the last suit, the set list is written.
void advanceRun() {
  if (kestrane().suitCounter < numberOfSuits()) {
    runAfterHandlers(parseNextSuit);
  } else {
    writeSetList();
  }
}

}  // namespace

void startRun() {
  if (!keepCatalogueOrRefuse()) return;
  kestrane().backupRun = std::make_unique<BackupRun>(BackupRun::start("Kestrane"));
  if (kestrane().suitCounter < numberOfSuits()) {
    parseNextSuit();
  } else {
    writeSetList();
  }
}
