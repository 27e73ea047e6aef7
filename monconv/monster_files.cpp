// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include <chrono>
#include <vector>

#include "common/files/files.h"
#include "common/shell/shell.h"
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
  Added,       // its replacement is in the batch
  Ended,       // its replacement ended on the way in (refused, or in place)
  Failed,      // left as it was: unreadable or a zero byte
  TargetForm,  // left as it was: already in the target engine's form
  Link,        // left as it was: a symbolic link, only a name here
};

// The files of the batch under way, in list order, what became of each,
// and how a replacement that ended on the way in ended.
struct BatchLog {
  std::vector<Text> names;
  std::vector<FileStep> steps;
  std::vector<Replacement> ended;
};

// Reads the listed file `file`, converts it and adds its replacement to
// `batch`. Failed, with the file untouched, when it could not be read
// (missing, unreadable) or holds a zero byte; Link, untouched and its
// target unread, when it is a symbolic link; Ended, with how in `ended`,
// when its replacement ended on the way in; TargetForm, without a
// replacement, when it is already in the target form.
FileStep addMonsterFile(RewriteBatch& batch, const ListedFile& file, Replacement* ended) {
  ReadOutcome outcome = ReadOutcome::Unreadable;
  FileStamp stamp;
  const ByteBuffer content = readTextFile(file, &outcome, &stamp);
  if (outcome == ReadOutcome::Link) return FileStep::Link;
  // A file that is gone, can not be read or is beyond the text file limit
  // is not re-created or emptied.
  if (outcome != ReadOutcome::Read) return FileStep::Failed;
  if (isInTargetForm(content)) return FileStep::TargetForm;
  // One holding a zero byte would lose everything after it as a text.
  if (content.find('\0') != ByteBuffer::npos) return FileStep::Failed;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it). The batch replaces the file only if
  // it still holds these bytes then.
  const BuiltFrom from{stamp, content};
  return addToBatch(batch, file, applyKeywordTable(content), &from, ended) ? FileStep::Added : FileStep::Ended;
}

// The end of a log line for a file that went `step` into the batch and,
// when it was added, came out of it with `outcome`.
const Text& logLineEnd(FileStep step, ReplaceOutcome outcome) {
  const TalmereTexts& texts = talmereTexts();
  if (step == FileStep::TargetForm) return texts.targetFormLine;
  if (step == FileStep::Link) return texts.linkLine;
  if (step == FileStep::Failed) return texts.failedLine;
  switch (outcome) {
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::AlreadyInPlace: return texts.convertedLine;
    case ReplaceOutcome::ChangedMeanwhile: return texts.changedLine;
    default: break;
  }
  return texts.failedLine;
}

// Finishes the batch, then logs each of its files, in list order: only
// now is each converted file in place.
void finishAndLog(RewriteBatch& batch, BatchLog& log) {
  const std::vector<Replacement> results = finishBatch(batch);
  std::size_t next = 0;
  for (std::size_t i = 0; i < log.names.size(); ++i) {
    const Replacement& result = log.steps[i] == FileStep::Added ? results[next++] : log.ended[i];
    const bool leftAlone = log.steps[i] == FileStep::TargetForm || log.steps[i] == FileStep::Link;
    if (!leftAlone && !result.done()) ++talmere().filesNotConverted;
    if (!result.blocker.empty()) {
      appendText(logBox, log.names[i] + talmereTexts().blockedLine + result.blocker + "\r\n");
    } else {
      appendText(logBox, log.names[i] + logLineEnd(log.steps[i], result.outcome));
    }
  }
  log = BatchLog{};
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

void convertMonsterFiles() {
  BackupRun run = BackupRun::start("Talmere");
  RewriteBatch batch(&run);
  BatchLog log;
  auto lastShown = std::chrono::steady_clock::now();
  for (const ListedFile& file : talmere().monsterFileList) {
    log.names.push_back(file.name);
    Replacement ended;
    log.steps.push_back(addMonsterFile(batch, file, &ended));
    log.ended.push_back(std::move(ended));
    if (batchIsFull(batch) || log.names.size() >= batchFileLimit()) {
      finishAndLog(batch, log);
      showProgress();
      lastShown = std::chrono::steady_clock::now();
    } else {
      showProgressNowAndThen(lastShown);
    }
  }
  finishAndLog(batch, log);
  appendText(logBox, run.logLine());
  showProgress();
}
