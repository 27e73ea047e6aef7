// The single rewrite (openForRewrite, fileWrite, fileClose, abandonRewrite,
// rewriteTargetHolds): the table of rewrites open now, each built on the
// steps of rewrite_steps.h.
#include <memory>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/rewrite_steps.h"

namespace {

// The single rewrites open now; file number n is slots[n - 1]. Those
// still open when the program ends are abandoned: their targets keep
// their old bytes.
struct OpenFileTable {
  std::vector<std::unique_ptr<RewriteSteps>> slots;
  ~OpenFileTable() {
    for (auto& open : slots) {
      if (open) abandonRewrite(*open);
    }
  }
};

OpenFileTable table;

RewriteSteps* find(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

FileNumber addToTable(std::unique_ptr<RewriteSteps> open) {
  for (std::size_t i = 0; i < table.slots.size(); ++i) {
    if (!table.slots[i]) {
      table.slots[i] = std::move(open);
      return static_cast<FileNumber>(i + 1);
    }
  }
  table.slots.push_back(std::move(open));
  return static_cast<FileNumber>(table.slots.size());
}

}  // namespace

FileNumber openForRewrite(const Text& path) {
  auto open = std::make_unique<RewriteSteps>();
  if (!beginRewrite(path, *open)) return 0;
  return addToTable(std::move(open));
}

bool fileWrite(FileNumber file, std::string_view text) {
  RewriteSteps* open = find(file);
  if (open == nullptr || open->failed) return false;
  return writeAll(*open, text);
}

namespace {

// Finishes rewrite `file` (which exists): flushes it and, when `stamp` is
// given, replaces the target only if it still holds `builtFrom`.
RewriteOutcome finish(FileNumber file, const FileStamp* stamp, std::string_view builtFrom) {
  RewriteSteps& open = *find(file);
  // The content reaches the disk before the rename, so whatever happens to
  // the machine the target holds either its old bytes or all of the new
  // ones. The directory is not flushed: that would only make the new name
  // durable sooner, at the cost of a second wait for the disk. The
  // target's backup is begun first, so it is in place before the target is
  // replaced; a target that holds the content already needs neither. The
  // target is looked at last, right before the replacement, so that an
  // edit made while the content was written and flushed is seen.
  RewriteOutcome outcome = RewriteOutcome::Failed;
  const bool unchanged = !open.failed && writtenIsTarget(open);
  if (open.failed || !beginBackup(open) || (!unchanged && !fileSystem().flush(open.tempFile))) {
    abandonRewrite(open);
  } else if (stamp != nullptr && !targetUnchanged(open, *stamp, builtFrom)) {
    abandonRewrite(open);
    outcome = RewriteOutcome::ChangedMeanwhile;
  } else if (putInPlace(open)) {
    outcome = RewriteOutcome::Replaced;
  }
  table.slots[static_cast<std::size_t>(file) - 1].reset();
  return outcome;
}

}  // namespace

bool fileClose(FileNumber file) {
  if (find(file) == nullptr) return false;
  return finish(file, nullptr, {}) == RewriteOutcome::Replaced;
}

RewriteOutcome fileCloseIfUnchanged(FileNumber file, const FileStamp& stamp, std::string_view builtFrom) {
  if (find(file) == nullptr) return RewriteOutcome::Failed;
  return finish(file, &stamp, builtFrom);
}

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const RewriteSteps* open = find(file);
  return open != nullptr && targetHolds(*open, bytes);
}

void abandonRewrite(FileNumber file) {
  RewriteSteps* open = find(file);
  if (open == nullptr) return;
  abandonRewrite(*open);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
}
