// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include <chrono>
#include <vector>

#include "common/files/backups.h"
#include "common/files/files.h"
#include "common/shell/shell.h"
#include "monconv/keyword_table.h"
#include "monconv/target_form.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"

int32_t collectMonsterFiles() {
  TextList& list = talmere().monsterFileList;
  list.clear();
  FileSearch search;
  for (Text name = firstMatchingFile(talmereTexts().monsterFilePattern, search); !name.empty();
       name = nextMatchingFile(search)) {
    list.push_back(name);
  }
  endFileSearch(search);
  return static_cast<int32_t>(list.size());
}

namespace {

// What became of one file on its way into a batch.
enum class FileStep {
  Added,       // its rewrite is in the batch
  Failed,      // left as it was: unreadable, a zero byte, or not opened
  TargetForm,  // left as it was: already in the target engine's form
};

// The files of the batch under way, in list order, what became of each,
// and the file that blocked its rewrite, if one did.
struct BatchLog {
  std::vector<Text> names;
  std::vector<FileStep> steps;
  std::vector<Text> blockers;
};

// Reads the file `name`, converts it and adds its rewrite to `batch`.
// Failed, with the file untouched, when it could not be read (missing,
// unreadable), holds a zero byte, or could not be opened or written (then
// `blocker` names the file beside it that blocked the rewrite, if one
// did); TargetForm, without opening it for rewriting, when it is already
// in the target form.
FileStep addMonsterFile(RewriteBatch& batch, const Text& name, Text* blocker) {
  const Text path = talmereTexts().monsterFileDirectory + name;
  ReadOutcome outcome = ReadOutcome::Unreadable;
  FileStamp stamp;
  const ByteBuffer content = readTextFile(path, &outcome, &stamp);
  // A file that is gone, can not be read or is beyond the text file limit
  // is not re-created or emptied.
  if (outcome != ReadOutcome::Read) return FileStep::Failed;
  if (isInTargetForm(content)) return FileStep::TargetForm;
  // One holding a zero byte would lose everything after it as a text.
  if (content.find('\0') != ByteBuffer::npos) return FileStep::Failed;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it). The batch replaces the file only if
  // it still holds these bytes then.
  if (addToBatch(batch, path, applyKeywordTable(content), stamp, content)) return FileStep::Added;
  *blocker = rewriteBlockedBy();
  return FileStep::Failed;
}

// The end of a log line for a file that went `step` into the batch and,
// when it was added, came out of it with `outcome`.
const Text& logLineEnd(FileStep step, RewriteOutcome outcome) {
  const TalmereTexts& texts = talmereTexts();
  if (step == FileStep::TargetForm) return texts.targetFormLine;
  if (step == FileStep::Failed) return texts.failedLine;
  switch (outcome) {
    case RewriteOutcome::Replaced: return texts.convertedLine;
    case RewriteOutcome::ChangedMeanwhile: return texts.changedLine;
    case RewriteOutcome::Failed: break;
  }
  return texts.failedLine;
}

// Finishes the batch, then logs each of its files, in list order: only
// now is each converted file in place.
void finishAndLog(RewriteBatch& batch, BatchLog& log) {
  const std::vector<RewriteOutcome> outcomes = finishBatchOutcomes(batch);
  std::size_t next = 0;
  for (std::size_t i = 0; i < log.names.size(); ++i) {
    const bool added = log.steps[i] == FileStep::Added;
    const RewriteOutcome outcome = added ? outcomes[next++] : RewriteOutcome::Failed;
    if (log.steps[i] == FileStep::Failed || (added && outcome != RewriteOutcome::Replaced))
      ++talmere().filesNotConverted;
    if (!log.blockers[i].empty()) {
      appendText(logBox, log.names[i] + talmereTexts().blockedLine + log.blockers[i] + "\r\n");
    } else {
      appendText(logBox, log.names[i] + logLineEnd(log.steps[i], outcome));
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
  startBackupRun("Talmere");
  RewriteBatch batch;
  BatchLog log;
  auto lastShown = std::chrono::steady_clock::now();
  for (const Text& name : talmere().monsterFileList) {
    log.names.push_back(name);
    Text blocker;
    log.steps.push_back(addMonsterFile(batch, name, &blocker));
    log.blockers.push_back(std::move(blocker));
    if (batchIsFull(batch) || log.names.size() >= batchFileLimit()) {
      finishAndLog(batch, log);
      showProgress();
      lastShown = std::chrono::steady_clock::now();
    } else {
      showProgressNowAndThen(lastShown);
    }
  }
  finishAndLog(batch, log);
  appendText(logBox, backupLogLine());
  showProgress();
}
