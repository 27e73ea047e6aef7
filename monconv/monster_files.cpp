// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include <chrono>
#include <vector>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "monconv/keyword_table.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"

int32_t collectMonsterFiles() {
  TalmereState& state = talmere();
  state.monsterFileCount = 0;
  FileSearch search;
  for (Text name = firstMatchingFile(talmereTexts().monsterFilePattern, search); !name.empty();
       name = nextMatchingFile(search)) {
    ++state.monsterFileCount;
    state.monsterFileList.push_back(name);
  }
  endFileSearch(search);
  return state.monsterFileCount;
}

namespace {

// The files of the batch under way, in list order, whether each reached
// the batch (a file that could not be read or opened did not), and the
// file that blocked its rewrite, if one did.
struct BatchLog {
  std::vector<Text> names;
  std::vector<bool> added;
  std::vector<Text> blockers;
};

// Reads the file `name`, converts it and adds its rewrite to `batch`.
// False, with the file untouched, when it could not be read (missing,
// unreadable), holds a zero byte, or could not be opened or written; then
// `blocker` names the file beside it that blocked the rewrite, if one did.
bool addMonsterFile(RewriteBatch& batch, const Text& name, Text* blocker) {
  const Text path = talmereTexts().monsterFileDirectory + name;
  ReadOutcome outcome = ReadOutcome::Unreadable;
  FileStamp stamp;
  const ByteBuffer content = readWholeFile(path, &outcome, &stamp);
  // A file that is gone or can not be read is not re-created or emptied;
  // one holding a zero byte would lose everything after it as a text.
  if (outcome != ReadOutcome::Read || content.find('\0') != ByteBuffer::npos) return false;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it).
  // The batch replaces it only if it still holds these bytes then.
  if (addToBatch(batch, path, applyKeywordTable(content), stamp, content)) return true;
  *blocker = rewriteBlockedBy();
  return false;
}

// The end of a log line for a file of the batch with `outcome`.
const Text& logLineEnd(RewriteOutcome outcome) {
  const TalmereTexts& texts = talmereTexts();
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
    const RewriteOutcome outcome = log.added[i] ? outcomes[next++] : RewriteOutcome::Failed;
    if (!log.blockers[i].empty()) {
      appendText(logBox, log.names[i] + talmereTexts().blockedLine + log.blockers[i] + "\r\n");
    } else {
      appendText(logBox, log.names[i] + logLineEnd(outcome));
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
  const int32_t count = talmere().monsterFileCount;
  RewriteBatch batch;
  BatchLog log;
  auto lastShown = std::chrono::steady_clock::now();
  for (int32_t i = 1; i <= count; ++i) {
    const Text& name = talmere().monsterFileList[static_cast<std::size_t>(i - 1)];
    log.names.push_back(name);
    Text blocker;
    log.added.push_back(addMonsterFile(batch, name, &blocker));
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
  showProgress();
}
