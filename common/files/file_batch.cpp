// Rewriting many files with one wait for the disk: every temporary file
// is written and started on its way to the disk, the batch is flushed
// once, then each temporary file is renamed over its target.
#include <algorithm>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/rewrite_steps.h"

struct BatchFiles {
  std::vector<RewriteSteps> rewrites;  // in the order added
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
      if (fileSystem().fsync(steps.tempFd) != 0) steps.failed = true;
    }
    return;
  }
  std::set<dev_t> flushed;
  std::set<dev_t> failed;
  for (const RewriteSteps& steps : rewrites) {
    struct stat info;
    if (fileSystem().fstat(steps.tempFd, &info) != 0) {
      failed.insert(0);
      continue;
    }
    if (flushed.insert(info.st_dev).second && fileSystem().syncFileSystem(steps.tempFd) != 0) {
      failed.insert(info.st_dev);
    }
  }
  for (RewriteSteps& steps : rewrites) {
    struct stat info;
    if (fileSystem().fstat(steps.tempFd, &info) != 0 || failed.count(info.st_dev) != 0) steps.failed = true;
  }
}

}  // namespace

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content) {
  RewriteSteps steps;
  if (!beginRewrite(path, steps)) return false;
  if (!writeAll(steps, content)) {
    abandonRewrite(steps);
    return false;
  }
  // A request only: the flush in finishBatch finds the pages on their way.
  fileSystem().startWriteback(steps.tempFd);
  BatchFiles& files = *batch.files;
  files.rewrites.push_back(std::move(steps));
  files.bytes += content.size();
  return true;
}

std::size_t batchFileLimit() {
  static const std::size_t limit = [] {
    constexpr std::size_t most = 1024;
    constexpr rlim_t spare = 64;  // descriptors left for everything else
    rlimit descriptors{};
    if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return most;
    if (descriptors.rlim_cur < 2 * spare) return std::size_t{16};
    return std::min<std::size_t>(most, (descriptors.rlim_cur - spare) / 2);
  }();
  return limit;
}

bool batchIsFull(const RewriteBatch& batch) {
  const BatchFiles& files = *batch.files;
  return files.rewrites.size() >= batchFileLimit() || files.bytes >= kBatchByteLimit;
}

std::vector<bool> finishBatch(RewriteBatch& batch) {
  std::vector<RewriteSteps>& rewrites = batch.files->rewrites;
  flushAll(rewrites);
  std::vector<bool> replaced;
  replaced.reserve(rewrites.size());
  for (RewriteSteps& steps : rewrites) {
    if (steps.failed) {
      abandonRewrite(steps);
      replaced.push_back(false);
    } else {
      replaced.push_back(putInPlace(steps));
    }
  }
  *batch.files = BatchFiles{};
  return replaced;
}
