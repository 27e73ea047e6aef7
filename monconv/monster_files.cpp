// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include <chrono>
#include <optional>
#include <vector>

#include "common/files/files.h"
#include "common/shell/run_stop.h"
#include "common/shell/shell.h"
#include "monconv/byte_order_mark.h"
#include "monconv/keyword_table.h"
#include "monconv/target_form.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"

int32_t collectMonsterFiles() {
  std::vector<ListedFile>& list = talmere().monsterFileList;
  list.clear();
  FileSearch search;
  for (ListedFile file = firstMatchingFile(talmereTexts().monsterFilePattern, search); !file.name.empty();
       file = nextMatchingFile(search)) {
    list.push_back(std::move(file));
  }
  return static_cast<int32_t>(list.size());
}

namespace {

// What became of one file on its way into a batch.
enum class FileStep {
  Added,          // its replacement is in the batch
  Ended,          // its replacement ended on the way in (refused, in place, or a check run's answer)
  NotReadable,    // left as it was: missing or unreadable
  TooLarge,       // left as it was: larger than kTextFileLimit
  NotRegular,     // left as it was: a named pipe or a device
  Held,           // left as it was: another program holds it for writing
  ZeroByte,       // left as it was: it holds a zero byte
  ByteOrderMark,  // left as it was: a UTF-8 or UTF-16 file, not in the server's code page
  TargetForm,     // left as it was: already in the target engine's form
  Unchanged,      // left as it was: the conversion gives its bytes back (none of the keywords)
  Link,           // left as it was: a symbolic link, only a name here
};

// The files of the batch under way, in list order, what became of each,
// and how a replacement that ended on the way in ended.
struct BatchLog {
  std::vector<Text> names;
  std::vector<FileStep> steps;
  std::vector<Replacement> ended;
};

// The step of a file whose read ended with `outcome` (not Read).
FileStep unreadStep(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::TooLarge: return FileStep::TooLarge;
    case ReadOutcome::NotRegular: return FileStep::NotRegular;
    case ReadOutcome::Held: return FileStep::Held;
    default: break;
  }
  return FileStep::NotReadable;
}

// Reads the listed file `file`, converts it and adds its replacement to
// `batch`. A file that can not be read, holds a zero byte or is not in
// the server's code page is left untouched, its step telling why, and a
// symbolic link untouched, its target unread (Link); Ended,
// with how in `ended`, when its replacement ended on the way in;
// TargetForm, without a replacement, when it is already in the target form.
FileStep addMonsterFile(RewriteBatch& batch, const ListedFile& file, Replacement* ended) {
  ReadOutcome outcome = ReadOutcome::Unreadable;
  FileStamp stamp;
  const ByteBuffer content = readTextFile(file, &outcome, &stamp);
  if (outcome == ReadOutcome::Link) return FileStep::Link;
  // A file that is gone, can not be read or is beyond the text file limit
  // is not re-created or emptied.
  if (outcome != ReadOutcome::Read) return unreadStep(outcome);
  // Read as GBK, a mark's bytes would join the first characters: the
  // section header test and the rewrite would see other characters.
  if (startsWithByteOrderMark(content)) return FileStep::ByteOrderMark;
  if (isInTargetForm(content)) return FileStep::TargetForm;
  // One holding a zero byte would lose everything after it as a text.
  if (content.find('\0') != ByteBuffer::npos) return FileStep::ZeroByte;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it). A file the conversion gives back
  // byte for byte is not replaced; the batch replaces any other only if
  // it still holds these bytes then.
  const Text converted = applyKeywordTable(content);
  if (converted == content) return FileStep::Unchanged;
  const BuiltFrom from{stamp, content};
  return addToBatch(batch, file, converted, &from, ended) ? FileStep::Added : FileStep::Ended;
}

// The end of the log line of a file whose replacement ended with `result`.
Text replacementLineEnd(const Replacement& result, const BackupRun& run) {
  const TalmereTexts& texts = talmereTexts();
  switch (result.outcome) {
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::AlreadyInPlace: return texts.convertedLine;
    case ReplaceOutcome::WouldReplace: return texts.wouldConvertLine;
    case ReplaceOutcome::ChangedMeanwhile: return texts.changedLine;
    case ReplaceOutcome::BlockedByTemporary: return texts.blockedLine + result.blocker + "\r\n";
    case ReplaceOutcome::BackupNotMade: return texts.backupFailedLine + run.folderName() + "\r\n";
    case ReplaceOutcome::NotReadable:
    case ReplaceOutcome::NoDirectory: return texts.notReadableLine;
    case ReplaceOutcome::ReadOnly: return texts.readOnlyLine;
    case ReplaceOutcome::Held: return texts.heldLine;
    case ReplaceOutcome::NotRegular: return texts.notRegularLine;
    case ReplaceOutcome::WriteFailed:
    case ReplaceOutcome::FlushFailed:
    case ReplaceOutcome::ReplaceFailed: break;
  }
  return texts.writeFailedLine;
}

// The end of the log line of a file that never reached a replacement.
const Text& unreplacedLineEnd(FileStep step) {
  const TalmereTexts& texts = talmereTexts();
  switch (step) {
    case FileStep::TargetForm: return texts.targetFormLine;
    case FileStep::Unchanged: return texts.unchangedLine;
    case FileStep::Link: return texts.linkLine;
    case FileStep::TooLarge: return texts.tooLargeLine;
    case FileStep::NotRegular: return texts.notRegularLine;
    case FileStep::Held: return texts.heldLine;
    case FileStep::ZeroByte: return texts.zeroByteLine;
    case FileStep::ByteOrderMark: return texts.byteOrderMarkLine;
    default: break;
  }
  return texts.notReadableLine;
}

// Counts one file in the press's report.
void countFile(FileCounts& counts, FileStep step, const Replacement& result) {
  if (step == FileStep::TargetForm) {
    ++counts.targetForm;
  } else if (step == FileStep::Unchanged) {
    ++counts.unchanged;
  } else if (step == FileStep::Link) {
    ++counts.links;
  } else if (step != FileStep::Added && step != FileStep::Ended) {
    ++counts.failed;
  } else if (result.done() || result.outcome == ReplaceOutcome::WouldReplace) {
    ++counts.converted;
  } else if (result.outcome == ReplaceOutcome::ChangedMeanwhile) {
    ++counts.changed;
  } else {
    ++counts.failed;
  }
}

// Finishes the batch, then logs each of its files and counts it in
// `counts`, in list order: only now is each converted file in place.
void finishAndLog(RewriteBatch& batch, BatchLog& log, const BackupRun& run, FileCounts& counts) {
  const std::vector<Replacement> results = finishBatch(batch);
  std::size_t next = 0;
  for (std::size_t i = 0; i < log.names.size(); ++i) {
    const FileStep step = log.steps[i];
    const bool replaced = step == FileStep::Added || step == FileStep::Ended;
    const Replacement& result = step == FileStep::Added ? results[next++] : log.ended[i];
    countFile(counts, step, result);
    appendText(logBox, log.names[i] + (replaced ? replacementLineEnd(result, run) : unreplacedLineEnd(step)));
  }
  log = BatchLog{};
}

// The report line of the press that counted `counts` (a check run's with
// `checkRun`), with the number of listed files a stop left untouched
// (`left`, after a stop: 0 or more; none when the run was not stopped).
Text reportLine(const FileCounts& counts, bool checkRun, std::optional<int32_t> left) {
  const TalmereTexts& texts = talmereTexts();
  Text line = formatArgs(checkRun ? texts.checkReportLine : texts.reportLine,
                         {intToText(counts.all()), intToText(counts.converted), intToText(counts.targetForm),
                          intToText(counts.changed), intToText(counts.failed)});
  // Files that needed nothing, links left alone and a stop are named only
  // where there were any, before CR LF.
  Text parts;
  if (counts.unchanged > 0) parts += formatArgs(texts.unchangedPart, {intToText(counts.unchanged)});
  if (counts.links > 0) parts += formatArgs(texts.linksPart, {intToText(counts.links)});
  if (left) parts += formatArgs(texts.stoppedPart, {intToText(*left)});
  line.insert(line.size() - 2, parts);
  return line;
}

// Lets the screen catch up when it last did so a while ago, so the window
// stays painted during a long run.
void showProgressNowAndThen(std::chrono::steady_clock::time_point& lastShown) {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastShown < std::chrono::milliseconds(50)) return;
  showProgress();
  lastShown = now;
}

}  // namespace

FileCounts convertMonsterFiles(BackupRun& run) {
  FileCounts counts;
  RewriteBatch batch(&run);
  BatchLog log;
  auto lastShown = std::chrono::steady_clock::now();
  std::optional<int32_t> left;  // set when a stop ends the run early
  const std::vector<ListedFile>& list = talmere().monsterFileList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A stop takes no more files; the batch under way is finished below.
    if (runStopRequested()) {
      left = static_cast<int32_t>(list.size() - i);
      break;
    }
    const ListedFile& file = list[i];
    log.names.push_back(file.name);
    Replacement ended;
    log.steps.push_back(addMonsterFile(batch, file, &ended));
    log.ended.push_back(std::move(ended));
    if (batchIsFull(batch) || log.names.size() >= batchFileLimit()) {
      finishAndLog(batch, log, run, counts);
      showProgress();
      lastShown = std::chrono::steady_clock::now();
    } else {
      showProgressNowAndThen(lastShown);
    }
  }
  finishAndLog(batch, log, run, counts);
  appendText(logBox, reportLine(counts, run.checking(), left));
  appendText(logBox, run.logLine());
  // The whole log as it stands, kept beside the run's folder.
  if (run.madeFolder()) run.keepBeside(".log", runLogText(viewText(logBox)));
  showProgress();
  return counts;
}
