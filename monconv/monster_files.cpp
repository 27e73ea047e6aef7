// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include <chrono>
#include <vector>

#include "common/files/backups.h"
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

// The files of the batch under way, in list order, and whether each
// reached the batch (a file that could not be read or opened did not).
struct BatchLog {
  std::vector<Text> names;
  std::vector<bool> added;
};

// Reads the file `name`, converts it and adds its rewrite to `batch`.
// False, with the file untouched, when it could not be read (missing,
// unreadable), holds a zero byte, or could not be opened or written.
bool addMonsterFile(RewriteBatch& batch, const Text& name) {
  const Text path = talmereTexts().monsterFileDirectory + name;
  ReadOutcome outcome = ReadOutcome::Unreadable;
  const ByteBuffer content = readWholeFile(path, &outcome);
  // A file that is gone or can not be read is not re-created or emptied;
  // one holding a zero byte would lose everything after it as a text.
  if (outcome != ReadOutcome::Read || content.find('\0') != ByteBuffer::npos) return false;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it).
  return addToBatch(batch, path, applyKeywordTable(content));
}

// Finishes the batch, then logs each of its files, in list order: only
// now is each converted file in place.
void finishAndLog(RewriteBatch& batch, BatchLog& log) {
  const std::vector<bool> replaced = finishBatch(batch);
  std::size_t next = 0;
  for (std::size_t i = 0; i < log.names.size(); ++i) {
    const bool converted = log.added[i] && replaced[next++];
    appendText(logBox, log.names[i] + (converted ? talmereTexts().convertedLine : talmereTexts().failedLine));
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
  const int32_t count = talmere().monsterFileCount;
  RewriteBatch batch;
  BatchLog log;
  auto lastShown = std::chrono::steady_clock::now();
  for (int32_t i = 1; i <= count; ++i) {
    const Text& name = talmere().monsterFileList[static_cast<std::size_t>(i - 1)];
    log.names.push_back(name);
    log.added.push_back(addMonsterFile(batch, name));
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
