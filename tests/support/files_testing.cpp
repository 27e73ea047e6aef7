// The file layer's test-only entry points (files_testing.h), over its own
// steps: the rewrites written a piece at a time, by file number in a table
// of the rewrites open now, each finished on its own.
#include "tests/support/files_testing.h"

#include <memory>

#include "common/files/backup_steps.h"
#include "common/files/host_paths.h"
#include "common/files/replace_steps.h"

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


// The rewrite file `file` names, or null.
Replacing* openRewrite(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

// Finishes the open rewrite `file` (which exists), the target checked
// against `from` when given.
Replacement closeRewrite(FileNumber file, const BuiltFrom* from) {
  Replacing& open = *openRewrite(file);
  if (from != nullptr) {
    open.fromStamp = from->stamp;
    open.fromBytes = std::string(from->bytes);
  }
  // The content reaches the disk before the rename, so whatever happens to
  // the machine the target holds either its old bytes or all of the new
  // ones. The directory is not flushed: that would only make the new name
  // durable sooner, at the cost of a second wait for the disk.
  if (endUnlessReplacing(open) && keepOldFile(open) && flushContent(open)) putInPlace(open);
  const Replacement result = resultOf(open);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
  return result;
}

bool acceptEveryFile(std::string_view, uint64_t) { return true; }

}  // namespace

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp) {
  return readWholeFileIf(path, 0, acceptEveryFile, outcome, stamp);
}

FileNumber openForRewrite(const Text& path, BackupRun* run) {
  if (path.empty()) return 0;
  auto open = std::make_unique<Replacing>();
  if (!beginReplacement(*open, hostPath(path), nullptr, stateOf(run))) return 0;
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

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const Replacing* open = openRewrite(file);
  return open != nullptr && targetHolds(*open, bytes);
}

ReplaceOutcome fileCloseIfUnchanged(FileNumber file, const FileStamp& stamp, std::string_view builtFrom) {
  if (openRewrite(file) == nullptr) return ReplaceOutcome::NotReadable;
  const BuiltFrom from{stamp, builtFrom};
  return closeRewrite(file, &from).outcome;
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content) {
  Replacement ended;
  return addToBatch(batch, ListedFile{path, path.empty() ? std::string() : hostPath(path)}, content, nullptr, &ended);
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content, const FileStamp& stamp,
                std::string_view builtFrom) {
  Replacement ended;
  const BuiltFrom from{stamp, builtFrom};
  return addToBatch(batch, ListedFile{path, path.empty() ? std::string() : hostPath(path)}, content, &from, &ended);
}

std::vector<bool> doneEach(const std::vector<Replacement>& results) {
  std::vector<bool> done;
  for (const Replacement& result : results) done.push_back(result.done());
  return done;
}

Text backupRunFolder(const BackupRun& run) { return run.state->kept > 0 ? run.state->folder : Text(); }

void endFileSearch(FileSearch& search) {
  FileSearch ended;  // takes the listing and closes it as it goes away
  ended.listing.swap(search.listing);
}
