// The single replacement (replaceFile) and the rewrite written a piece at
// a time (openForRewrite, fileWrite, fileClose, abandonRewrite), whose
// file numbers index the table of rewrites open now: the steps of
// replace_steps.h, each file flushed on its own.
#include <memory>
#include <vector>

#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/replace_steps.h"
#include "common/files/rewrite_table.h"

namespace {

BackupRunState* stateOf(BackupRun* run) { return run != nullptr ? run->state.get() : nullptr; }

// The rewrites open now; file number n is slots[n - 1]. Those still open
// when the program ends are abandoned: their targets keep their old bytes.
struct OpenFileTable {
  std::vector<std::unique_ptr<Replacing>> slots;
  ~OpenFileTable() {
    for (auto& open : slots) {
      if (open) abandon(*open, ReplaceOutcome::WriteFailed);
    }
  }
};

OpenFileTable table;

FileNumber addToTable(std::unique_ptr<Replacing> open) {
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

Replacing* openRewrite(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

Replacement closeRewrite(FileNumber file, const BuiltFrom* from) {
  Replacing& open = *openRewrite(file);
  if (from != nullptr) {
    open.from = *from;
    open.fromBytes = std::string(from->bytes);
  }
  // The content reaches the disk before the rename, so whatever happens to
  // the machine the target holds either its old bytes or all of the new
  // ones. The directory is not flushed: that would only make the new name
  // durable sooner, at the cost of a second wait for the disk.
  if (keepOldFile(open) && flushContent(open)) putInPlace(open);
  const Replacement result = resultOf(open);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
  return result;
}

Replacement replaceFile(const Text& path, std::string_view content, const BuiltFrom* from, BackupRun& run) {
  Replacing r;
  if (path.empty()) return {ReplaceOutcome::NoDirectory, {}};
  if (claimAndLock(r, hostPath(path), from, run.state.get()) && writeContent(r, content) && keepOldFile(r) &&
      flushContent(r)) {
    putInPlace(r);
  }
  return resultOf(r);
}

FileNumber openForRewrite(const Text& path, BackupRun* run) {
  if (path.empty()) return 0;
  auto open = std::make_unique<Replacing>();
  if (!claimAndLock(*open, hostPath(path), nullptr, stateOf(run))) return 0;
  return addToTable(std::move(open));
}

bool fileWrite(FileNumber file, std::string_view text) {
  Replacing* open = openRewrite(file);
  return open != nullptr && writeContent(*open, text);
}

bool fileClose(FileNumber file) {
  if (openRewrite(file) == nullptr) return false;
  return closeRewrite(file, nullptr).done();
}

void abandonRewrite(FileNumber file) {
  Replacing* open = openRewrite(file);
  if (open == nullptr) return;
  abandon(*open, ReplaceOutcome::WriteFailed);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
}
