// prepareMerchantList and writeMerchantList: the list converted line by
// line into the output buffer box, and the box written back over the list
// unless the list was changed in the meantime.
#include "npcclean/merchant_list.h"

#include <cstdint>
#include <string_view>

#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/shell/run_stop.h"
#include "common/shell/shell.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "npcclean/random_letters.h"

Text markerLine() {
  const DovrinTexts& texts = dovrinTexts();
  return texts.markerHead + randomLetters(1, 2) + texts.markerMiddle + randomLetters(1, 2);
}

namespace {

// Releases the memory of the list's bytes.
void forgetListRead() {
  dovrin().listRead.clear();
  dovrin().listRead.shrink_to_fit();
}

// Reads the list (refused from its size beyond kTextFileLimit) and notes
// in the state how it fits the format and what it held, with its stamp,
// kept for the check before the list is replaced.
void readMerchantList() {
  ReadOutcome outcome = ReadOutcome::Read;
  dovrin().listRead = readTextFile(kMerchantListPath, &outcome, &dovrin().listStamp);
  switch (outcome) {
    case ReadOutcome::TooLarge: dovrin().list = ListCondition::TooLarge; break;
    case ReadOutcome::Unreadable:
    case ReadOutcome::NotRegular:
    case ReadOutcome::Link:  // a path's link is followed: not met here
    case ReadOutcome::Held: dovrin().list = ListCondition::Unreadable; break;
    case ReadOutcome::Read:
    case ReadOutcome::Missing:
      dovrin().list = merchantListForm(dovrin().listRead, &dovrin().loneLineEndLine);
      break;
  }
  if (dovrin().list != ListCondition::Converted) forgetListRead();
}

// The message that explains why an unconverted list is not written.
Text refusalMessage(ListCondition condition) {
  const DovrinTexts& texts = dovrinTexts();
  switch (condition) {
    case ListCondition::Unreadable: return texts.listUnreadable;
    case ListCondition::TooLarge: return texts.listTooLarge;
    case ListCondition::HasZeroByte: return texts.listHasZeroByte;
    case ListCondition::LoneLineEnd: return formatArgs(texts.listLineEnds, {intToText(dovrin().loneLineEndLine)});
    case ListCondition::Converted: break;
  }
  return texts.listNotWritten;
}

// What the list held when the box's text was made from it.
std::string_view listAsConverted() {
  return dovrin().listHoldsBox ? viewText(outputBufferBox) : dovrin().listRead;
}

// The number of lines of `text`, each ended by CR LF.
int32_t lineCount(std::string_view text) {
  int32_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

// The log line of a replacement of the list by the box's text that ended
// with `outcome` (one that is done, or a check run's answer).
Text writtenLine(ReplaceOutcome outcome) {
  const DovrinTexts& texts = dovrinTexts();
  const Text lines = intToText(lineCount(viewText(outputBufferBox)));
  if (outcome == ReplaceOutcome::AlreadyInPlace) return formatArgs(texts.listAlreadyHeld, {lines});
  const bool check = outcome == ReplaceOutcome::WouldReplace;
  // The lines that lost fields are named only where there were any.
  const int32_t cut = dovrin().linesCut;
  const Text cutPart = cut > 0 ? formatArgs(check ? texts.linesToCutPart : texts.linesCutPart, {intToText(cut)})
                               : Text();
  return formatArgs(check ? texts.listWouldBeWritten : texts.listWritten, {lines, cutPart});
}

// Shows why the list was not written.
ListWrite refuse(const Text& message) {
  messageBox(message);
  return ListWrite::Refused;
}

}  // namespace

void prepareMerchantList() {
  readMerchantList();
  if (dovrin().list != ListCondition::Converted) return;
  const std::string_view bytes = dovrin().listRead;
  // Converted lines are about as long as the raw ones (a TAB per field for
  // the separators, a marker for an empty line): room for an eighth more
  // spares the box its moves while it grows.
  reserveText(outputBufferBox, bytes.size() + bytes.size() / 8);
  // The list holds no zero byte, so its bytes are its text (bytesToText).
  dovrin().linesCut =
      convertMerchantText(bytes, markerLine, [](std::string_view line) { appendText(outputBufferBox, line); });
}

ListWrite writeMerchantList(BackupRun& run) {
  // A stop asked for before the write (Ctrl-C in the terminal) leaves the
  // list as it is.
  if (runStopRequested()) {
    appendText(logBox, dovrinTexts().stoppedBeforeWrite);
    return ListWrite::Stopped;
  }
  if (dovrin().list != ListCondition::Converted) return refuse(refusalMessage(dovrin().list));
  // Without the directory the replacement would fail as for a read-only
  // list; the operator is told what is really wrong.
  if (!isDirectoryPath(kEnvirPath)) return refuse(dovrinTexts().noEnvir);
  // The list is looked at after the box's text is on disk, right before
  // it is replaced, so that an edit saved while a large list was written
  // and flushed does not slip in. The replacement is over before a
  // message waits for the operator.
  const BuiltFrom from{dovrin().listHoldsBox ? FileStamp{} : dovrin().listStamp, listAsConverted()};
  const Replacement replaced = replaceFile(kMerchantListPath, viewText(outputBufferBox), &from, run);
  if (replaced.outcome == ReplaceOutcome::ChangedMeanwhile) return refuse(dovrinTexts().listChanged);
  if (replaced.outcome == ReplaceOutcome::BackupNotMade) {
    return refuse(dovrinTexts().backupNotMadeHead + run.folderName() + dovrinTexts().backupNotMadeTail);
  }
  if (replaced.outcome == ReplaceOutcome::WouldReplace) {
    appendText(logBox, writtenLine(replaced.outcome));
    return ListWrite::Written;
  }
  if (!replaced.done()) {
    // A file beside the list that blocked the write is named, so the
    // operator can find it.
    return refuse(replaced.blocker.empty() ? dovrinTexts().listNotWritten
                                           : dovrinTexts().listNotWritten + dovrinTexts().blockedBy + replaced.blocker);
  }
  // The list now holds the box's text: a second press writes it again.
  dovrin().listHoldsBox = true;
  forgetListRead();
  appendText(logBox, writtenLine(replaced.outcome));
  appendText(logBox, run.logLine());
  // The whole log as it stands, kept beside the run's folder.
  if (run.madeFolder()) run.keepBeside(".log", runLogText(viewText(logBox)));
  return ListWrite::Written;
}
