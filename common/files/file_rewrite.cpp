// The single rewrite (openForRewrite, fileWrite, fileClose, abandonRewrite,
// rewriteTargetHolds): the table of rewrites open now, each built on the
// steps of rewrite_steps.h.
#include <cstring>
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

// True when `file`, read from its start, holds exactly `bytes`, compared a
// piece at a time.
bool holdsExactly(FileHandle file, std::string_view bytes) {
  FileInfo info;
  if (!fileSystem().stat(file, &info) || info.kind != FileKind::Regular || info.size != bytes.size()) {
    return false;
  }
  std::vector<char> piece(64 * 1024);
  std::size_t compared = 0;
  for (;;) {
    const int64_t got = fileSystem().read(file, compared, piece.data(), piece.size());
    if (got <= 0) return got == 0 && compared == bytes.size();
    const auto length = static_cast<std::size_t>(got);
    if (length > bytes.size() - compared || std::memcmp(piece.data(), bytes.data() + compared, length) != 0) {
      return false;
    }
    compared += length;
  }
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

bool fileClose(FileNumber file) {
  RewriteSteps* open = find(file);
  if (open == nullptr) return false;
  // The content reaches the disk before the rename, so whatever happens to
  // the machine the target holds either its old bytes or all of the new
  // ones. The directory is not flushed: that would only make the new name
  // durable sooner, at the cost of a second wait for the disk.
  // The target's backup is made first, so it is in place before the target
  // is replaced; a target that holds the content already needs neither.
  bool replaced = false;
  if (!open->failed && beginBackup(*open) && (targetUnchanged(*open) || fileSystem().flush(open->tempFile))) {
    replaced = putInPlace(*open);
  } else {
    abandonRewrite(*open);
  }
  table.slots[static_cast<std::size_t>(file) - 1].reset();
  return replaced;
}

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const RewriteSteps* open = find(file);
  if (open == nullptr) return false;
  // What the path names now: the target the rewrite holds is read through
  // its own handle (on Windows nobody else may open it), anything else
  // that took its name is opened afresh, without a lock and without
  // waiting. A target that does not exist holds nothing.
  FileInfo named;
  const FileResult found = fileSystem().statPath(open->target.c_str(), true, &named);
  if (found == FileResult::Missing) return bytes.empty();
  if (found != FileResult::Done) return false;
  FileInfo held;
  if (open->targetFile != kNoFile && fileSystem().stat(open->targetFile, &held) &&
      held.identity == named.identity) {
    return holdsExactly(open->targetFile, bytes);
  }
  FileHandle fresh = kNoFile;
  if (fileSystem().open(open->target.c_str(), OpenMode::Check, &fresh) != FileResult::Done) return false;
  const bool same = holdsExactly(fresh, bytes);
  fileSystem().close(fresh);
  return same;
}

void abandonRewrite(FileNumber file) {
  RewriteSteps* open = find(file);
  if (open == nullptr) return;
  abandonRewrite(*open);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
}
