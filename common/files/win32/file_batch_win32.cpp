// Rewriting many files on Windows: each file of a batch is a single
// rewrite (openForRewrite, fileWrite) whose flush and move wait until the
// batch is finished. Windows has no flush of a whole volume that an
// ordinary user may call, so each file gets its own FlushFileBuffers.
#include <vector>

#include "common/files/files.h"

struct BatchFiles {
  std::vector<FileNumber> rewrites;  // in the order added
  std::size_t bytes = 0;
};

RewriteBatch::RewriteBatch() : files(std::make_unique<BatchFiles>()) {}

RewriteBatch::~RewriteBatch() {
  for (const FileNumber file : files->rewrites) abandonRewrite(file);
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content) {
  const FileNumber file = openForRewrite(path);
  if (file == 0) return false;
  if (!fileWrite(file, content)) {
    abandonRewrite(file);
    return false;
  }
  batch.files->rewrites.push_back(file);
  batch.files->bytes += content.size();
  return true;
}

std::size_t batchFileLimit() { return 1024; }

bool batchIsFull(const RewriteBatch& batch) {
  return batch.files->rewrites.size() >= batchFileLimit() || batch.files->bytes >= kBatchByteLimit;
}

std::vector<bool> finishBatch(RewriteBatch& batch) {
  std::vector<bool> replaced;
  replaced.reserve(batch.files->rewrites.size());
  for (const FileNumber file : batch.files->rewrites) replaced.push_back(fileClose(file));
  *batch.files = BatchFiles{};
  return replaced;
}
