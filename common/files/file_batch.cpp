// Replacing many files with one wait for the disk: each replacement runs
// its steps up to the flush when it is added (replace_steps.h), the batch
// is flushed once, then each is put in place.
#include <algorithm>
#include <set>

#include "common/files/files.h"
#include "common/files/replace_steps.h"

struct BatchFiles {
  BackupRunState* run = nullptr;
  std::vector<std::unique_ptr<Replacing>> replacements;  // in the order added
  std::size_t bytes = 0;
  std::string writableDirectory;  // a directory found writable by this batch
};

RewriteBatch::RewriteBatch(BackupRun* run) : files(std::make_unique<BatchFiles>()) {
  files->run = run != nullptr ? run->state.get() : nullptr;
  // The folders of the batch's files and of their backups are opened once.
  fileCalls().keepFolders(true);
}

RewriteBatch::~RewriteBatch() {
  for (auto& r : files->replacements) abandon(*r, ReplaceOutcome::WriteFailed);
  fileCalls().keepFolders(false);
}

namespace {

// Flushes every temporary file with one full wait for each file system
// they lie on where the host has that call (Linux: syncfs; Windows: each
// file's data alone, then one full flush per volume, as git's batch flush
// does), else a full flush of each file.
void flushAll(std::vector<std::unique_ptr<Replacing>>& replacements) {
  if (fileCalls().syncFileSystem == nullptr) {
    for (auto& r : replacements) flushContent(*r);
    return;
  }
  if (fileCalls().flushData != nullptr) {
    for (auto& r : replacements) {
      if (!r->ended && !fileCalls().flushData(r->tempFile)) abandon(*r, ReplaceOutcome::FlushFailed);
    }
  }
  std::set<uint64_t> flushed;
  std::set<uint64_t> failed;
  for (const auto& r : replacements) {
    if (r->ended) continue;
    const uint64_t volume = r->tempInfo.identity.volume;
    if (flushed.insert(volume).second && !fileCalls().syncFileSystem(r->tempFile)) failed.insert(volume);
  }
  for (auto& r : replacements) {
    if (failed.count(r->tempInfo.identity.volume) != 0) abandon(*r, ReplaceOutcome::FlushFailed);
  }
}

}  // namespace

bool addToBatch(RewriteBatch& batch, const ListedFile& file, std::string_view content, const BuiltFrom* from,
                Replacement* ended) {
  BatchFiles& files = *batch.files;
  auto r = std::make_unique<Replacing>();
  if (!beginReplacement(*r, file.host, from, files.run, &files.writableDirectory) || !writeContent(*r, content) ||
      !endUnlessReplacing(*r) || !keepOldFile(*r)) {
    *ended = resultOf(*r);
    return false;
  }
  files.replacements.push_back(std::move(r));
  files.bytes += content.size();
  return true;
}

std::size_t batchFileLimit() {
  static const std::size_t limit = [] {
    constexpr std::size_t most = 1024;
    constexpr uint64_t spare = 64;  // open files left for everything else
    const uint64_t open = fileCalls().openFileLimit();
    if (open == 0) return most;
    if (open < 2 * spare) return std::size_t{16};
    return static_cast<std::size_t>(std::min<uint64_t>(most, (open - spare) / 2));
  }();
  return limit;
}

bool batchIsFull(const RewriteBatch& batch) {
  const BatchFiles& files = *batch.files;
  return files.replacements.size() >= batchFileLimit() || files.bytes >= kBatchByteLimit;
}

std::vector<Replacement> finishBatch(RewriteBatch& batch) {
  auto& replacements = batch.files->replacements;
  flushAll(replacements);
  std::vector<Replacement> results;
  results.reserve(replacements.size());
  // Each target is looked at right before its own replacement, after the
  // wait for the disk, so an edit made meanwhile is seen.
  for (auto& r : replacements) results.push_back(putInPlace(*r));
  replacements.clear();
  batch.files->bytes = 0;
  return results;
}
