// The suit loop: parseNextSuit opens the picker of suit n, the picker's
// done button calls advanceRun, which opens the picker of suit n+1 or,
// after the last suit, writes the set list.
#include "setconv/conversion_run.h"

#include <utility>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "setconv/item_picker.h"
#include "setconv/item_table_check.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "setconv/picks_file.h"
#include "setconv/suit_records.h"

namespace {

void advanceRun();
RunEnd writeSetList();

// Raises the suit counter to n, maps suit line n into the record of suit
// n and opens the item picker for it, modally over the main window;
// returns when the picker is gone. A suit picked already (taken from picks
// at start-up) keeps its item text and the next suit is taken; an
// unattended run opens no picker and notes the suit as one without a
// pick. When no suit is left to open, writes the set list. Gives Picking
// when a picker opened, else what became of the set list.
RunEnd parseNextSuit() {
  KestraneState& state = kestrane();
  while (state.suitCounter < numberOfSuits()) {
    const int32_t n = ++state.suitCounter;
    const std::size_t index = suitIndex(n);
    MappedSuit suit = mapSuitLine(state.suitLines[index]);
    SuitTable& table = state.suitTable;
    table.attributeTexts[index] = std::move(suit.attributeText);
    table.field1Texts[index] = std::move(suit.field1Text);
    table.suitNames[index] = std::move(suit.suitName);
    table.field30Texts[index] = std::move(suit.field30Text);
    if (state.picked[index]) continue;
    if (state.unattended) {
      state.noPicks.push_back(n);
      continue;
    }
    openItemPicker(advanceRun);
    return RunEnd::Picking;
  }
  return writeSetList();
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

// Lists in the log box the suits an unattended run found no pick for.
void logNoPicks() {
  const KestraneState& state = kestrane();
  if (state.noPicks.empty()) return;
  const KestraneTexts& texts = kestraneTexts();
  Text lines = texts.noPicksHead;
  for (const int32_t n : state.noPicks) {
    lines += texts.noPicksLine + intToText(n) + texts.noPicksName + state.suitTable.suitNames[suitIndex(n)];
  }
  appendText(logBox, lines);
}

// The message for a set list that was not saved (the old file then keeps
// its bytes): naming the file beside it that blocked the write if one
// did, or the backup folder where the old list could not be kept.
Text notSavedMessage(const Replacement& saved, const BackupRun& run) {
  const KestraneTexts& texts = kestraneTexts();
  // Not the list: the backup folder is what stood in the way.
  if (saved.outcome == ReplaceOutcome::BackupNotMade) {
    return texts.backupNotMadeHead + run.folderName() + texts.backupNotMadeTail;
  }
  return saved.blocker.empty() ? texts.setListNotSaved : texts.setListNotSaved + texts.blockedBy + saved.blocker;
}

// Builds the set list in the main window's output buffer box, one line
// per suit up to the suit counter, writes the box's text to
// .\Envir\GroupItemList.txt and tells the operator: where the old list's
// backup lies in the log box, when one was kept, and the completion
// message when the whole file was written, otherwise that it could not be
// saved and that the picks are still held, for the start label to write
// again. The log box and the message are kept beside the run's folder.
// Gives what became of the list.
RunEnd writeSetList() {
  setText(outputBufferBox, "");
  KestraneState& state = kestrane();
  const int32_t count = state.suitCounter;
  for (int32_t n = 1; n <= count; ++n) appendText(outputBufferBox, setListLine(n));
  const KestraneTexts& texts = kestraneTexts();
  logNoPicks();
  BackupRun& run = *state.backupRun;
  // Built from the records, not from the old list: it replaces whatever
  // the list holds.
  const Replacement saved = replaceFile(texts.setListPath, getText(outputBufferBox), nullptr, run);
  logBackupRun();
  const Text message = saved.done() ? texts.completion : notSavedMessage(saved, run) + texts.picksKept;
  if (run.madeFolder()) run.keepBeside(".log", runLogText(viewText(logBox), {{message}}));
  run.finish();
  messageBox(message);
  if (!saved.done()) return RunEnd::NotWritten;
  return state.noPicks.empty() ? RunEnd::Written : RunEnd::WrittenWithoutSomePicks;
}

// After a done press: the suit is the operator's, and the picks so far
// are kept beside the run, on disk before the next picker opens. Where
// they can not be (no backups folder can be made), the log box says so
// once per run, and the picks are held in memory only.
void keepPicks() {
  KestraneState& state = kestrane();
  const std::size_t index = suitIndex(state.suitCounter);
  state.picked[index] = true;
  state.picksText += picksLine(state.suitCounter, state.suitTable.suitNames[index], state.suitTable.itemTexts[index]);
  if (state.backupRun->keepBeside(".picks", state.picksText) || state.picksNotKeptShown) return;
  appendText(logBox, kestraneTexts().picksNotKept);
  state.picksNotKeptShown = true;
}

// The picker's done step, after it stored the suit's item text and asked
// for its own destruction: the picks are kept; while suits remain, the next
// suit's picker opens once the running handlers have returned (so waits
// never nest deeper than one picker); after the last suit, the set list is
// written.
void advanceRun() {
  keepPicks();
  if (kestrane().suitCounter < numberOfSuits()) {
    runAfterHandlers([] { parseNextSuit(); });
  } else {
    writeSetList();
  }
}

// What the write at the end will need, looked at before any picker opens
// (a check run writes nothing): true when the set list could be written
// as far as can be seen now; otherwise shows the message the write would
// give for it.
bool setListWritableOrRefuse() {
  BackupRun probe = BackupRun::check();
  // A content no set list holds, so the old list's backup is looked at too.
  const Replacement would = replaceFile(kestraneTexts().setListPath, std::string_view("\0", 1), nullptr, probe);
  if (would.done() || would.outcome == ReplaceOutcome::WouldReplace) return true;
  messageBox(notSavedMessage(would, *kestrane().backupRun));
  return false;
}

// Whether a picker will open: a suit after the counter is not picked yet,
// and the run is not unattended.
bool pickersAhead() {
  const KestraneState& state = kestrane();
  if (state.unattended) return false;
  for (int32_t n = state.suitCounter + 1; n <= numberOfSuits(); ++n) {
    if (!state.picked[suitIndex(n)]) return true;
  }
  return false;
}

}  // namespace

RunEnd startRun(BackupRun run) {
  KestraneState& state = kestrane();
  // The operator's work is not begun while the list could not be saved
  // at its end, nor without the item table.
  const bool pickersAhead = ::pickersAhead();
  state.backupRun = std::make_unique<BackupRun>(std::move(run));
  state.picksNotKeptShown = false;
  if (pickersAhead && (!setListWritableOrRefuse() || !keepCatalogueOrRefuse())) return RunEnd::NotWritten;
  return parseNextSuit();
}
