// Whether a rewrite's target still holds what its new content was built
// from: decided by the file's stamp where that can tell, else by reading
// the target and comparing its bytes.
#include <cstring>
#include <vector>

#include "common/files/rewrite_steps.h"

namespace {

// A file system's coarsest modification time granularity (FAT keeps even
// seconds; others keep finer times but may set them from a clock that
// advances in ticks). A file modified less than this before it was read
// may be modified again without its time changing.
constexpr int64_t kCoarsestTimeNs = 2'000'000'000;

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

// True when `now` (what the target's path names) is the file `stamp` was
// taken from, untouched since: a time too close to the read proves nothing.
bool stampDecides(const FileStamp& stamp, const FileInfo& now) {
  return stamp.present && now.kind == FileKind::Regular && now.identity == stamp.identity &&
         now.size == stamp.size && now.modifiedNs == stamp.modifiedNs &&
         stamp.modifiedNs < stamp.takenNs - kCoarsestTimeNs;
}

}  // namespace

bool targetHolds(const RewriteSteps& steps, std::string_view bytes) {
  // What the path names now: the target the rewrite holds is read through
  // its own handle (on Windows nobody else may open it), anything else
  // that took its name is opened afresh, without a lock and without
  // waiting. A target that does not exist holds nothing.
  FileInfo named;
  const FileResult found = fileSystem().statPath(steps.target.c_str(), true, &named);
  if (found == FileResult::Missing) return bytes.empty();
  if (found != FileResult::Done) return false;
  FileInfo held;
  if (steps.targetFile != kNoFile && fileSystem().stat(steps.targetFile, &held) &&
      held.identity == named.identity) {
    return holdsExactly(steps.targetFile, bytes);
  }
  FileHandle fresh = kNoFile;
  if (fileSystem().open(steps.target.c_str(), OpenMode::Check, &fresh) != FileResult::Done) return false;
  const bool same = holdsExactly(fresh, bytes);
  fileSystem().close(fresh);
  return same;
}

bool targetUnchanged(const RewriteSteps& steps, const FileStamp& stamp, std::string_view builtFrom) {
  FileInfo named;
  const FileResult found = fileSystem().statPath(steps.target.c_str(), true, &named);
  // A file that was read and is gone now was removed by another program.
  if (found == FileResult::Missing) return !stamp.present && builtFrom.empty();
  if (found == FileResult::Done && stampDecides(stamp, named)) return true;
  return targetHolds(steps, builtFrom);
}
