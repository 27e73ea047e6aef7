// Rewriting many files with one wait for the disk: every temporary file
// is written and started on its way to the disk, the batch is flushed
// once, then each temporary file is renamed over its target.
#include <algorithm>
#include <set>

#include "common/files/backup_steps.h"
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/rewrite_steps.h"

// What a rewrite of the batch was built from, when its caller said so.
struct BuiltFrom {
  bool known = false;
  FileStamp stamp;
  std::string bytes;
};

struct BatchFiles {
  std::vector<RewriteSteps> rewrites;  // in the order added
  std::vector<BuiltFrom> builtFrom;    // one per rewrite, in the same order
  std::size_t bytes = 0;
};

RewriteBatch::RewriteBatch() : files(std::make_unique<BatchFiles>()) {}

RewriteBatch::~RewriteBatch() {
  for (RewriteSteps& steps : files->rewrites) abandonRewrite(steps);
}

namespace {

// Flushes every temporary file of `rewrites` to disk with one wait: one
// flush of each file system they lie on where the host has that call,
// else one flush per file. A file whose flush failed is marked failed.
void flushAll(std::vector<RewriteSteps>& rewrites) {
  if (fileSystem().syncFileSystem == nullptr) {
    for (RewriteSteps& steps : rewrites) {
      if (!fileSystem().flush(steps.tempFile)) steps.failed = true;
    }
    return;
  }
  std::set<uint64_t> flushed;
  std::set<uint64_t> failed;
  constexpr uint64_t kUnknown = ~uint64_t{0};  // a file system that could not be told
  for (const RewriteSteps& steps : rewrites) {
    FileInfo info;
    if (!fileSystem().stat(steps.tempFile, &info)) {
      failed.insert(kUnknown);
      continue;
    }
    const uint64_t volume = info.identity.volume;
    if (flushed.insert(volume).second && !fileSystem().syncFileSystem(steps.tempFile)) {
      failed.insert(volume);
    }
  }
  for (RewriteSteps& steps : rewrites) {
    FileInfo info;
    if (!fileSystem().stat(steps.tempFile, &info) || failed.count(info.identity.volume) != 0) {
      steps.failed = true;
    }
  }
}

}  // namespace

namespace {

bool add(RewriteBatch& batch, const Text& path, std::string_view content, BuiltFrom builtFrom) {
  RewriteSteps steps;
  if (!beginRewrite(path, steps)) return false;
  // The old file's backup is made as the file is added, before the
  // batch's flush: a link costs no wait; a copy is written now and
  // flushed (at little cost after the batch's flush) before its rename.
  if (!writeAll(steps, content) || !beginBackup(steps)) {
    abandonRewrite(steps);
    return false;
  }
  // A request only: the flush in finishBatch finds the pages on their way.
  if (fileSystem().startWriteback != nullptr) fileSystem().startWriteback(steps.tempFile);
  BatchFiles& files = *batch.files;
  files.rewrites.push_back(std::move(steps));
  files.builtFrom.push_back(std::move(builtFrom));
  files.bytes += content.size();
  return true;
}

}  // namespace

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content) {
  return add(batch, path, content, BuiltFrom{});
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content, const FileStamp& stamp,
                std::string_view builtFrom) {
  return add(batch, path, content, BuiltFrom{true, stamp, std::string(builtFrom)});
}

std::size_t batchFileLimit() {
  static const std::size_t limit = [] {
    constexpr std::size_t most = 1024;
    constexpr uint64_t spare = 64;  // open files left for everything else
    const uint64_t open = fileSystem().openFileLimit();
    if (open == 0) return most;
    if (open < 2 * spare) return std::size_t{16};
    return static_cast<std::size_t>(std::min<uint64_t>(most, (open - spare) / 2));
  }();
  return limit;
}

bool batchIsFull(const RewriteBatch& batch) {
  const BatchFiles& files = *batch.files;
  return files.rewrites.size() >= batchFileLimit() || files.bytes >= kBatchByteLimit;
}

std::vector<RewriteOutcome> finishBatchOutcomes(RewriteBatch& batch) {
  std::vector<RewriteSteps>& rewrites = batch.files->rewrites;
  flushAll(rewrites);
  std::vector<RewriteOutcome> outcomes;
  outcomes.reserve(rewrites.size());
  for (std::size_t i = 0; i < rewrites.size(); ++i) {
    RewriteSteps& steps = rewrites[i];
    const BuiltFrom& from = batch.files->builtFrom[i];
    // Each target is looked at right before its own replacement, after
    // the wait for the disk, so an edit made meanwhile is seen.
    if (steps.failed) {
      abandonRewrite(steps);
      outcomes.push_back(RewriteOutcome::Failed);
    } else if (from.known && !targetUnchanged(steps, from.stamp, from.bytes)) {
      abandonRewrite(steps);
      outcomes.push_back(RewriteOutcome::ChangedMeanwhile);
    } else {
      outcomes.push_back(putInPlace(steps) ? RewriteOutcome::Replaced : RewriteOutcome::Failed);
    }
  }
  *batch.files = BatchFiles{};
  return outcomes;
}

std::vector<bool> finishBatch(RewriteBatch& batch) {
  std::vector<bool> replaced;
  for (RewriteOutcome outcome : finishBatchOutcomes(batch)) replaced.push_back(outcome == RewriteOutcome::Replaced);
  return replaced;
}
