// Reading a data file whole (readWholeFile), or after a look at its size
// and head (readWholeFileIf), with writers kept out meanwhile.
#include <algorithm>
#include <chrono>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"

namespace {

// Appends up to `length` bytes of `file` to `buffer`, which holds the
// file's bytes before them. False on a read error; the buffer then holds
// the bytes that arrived before it. An early end of file (the file got
// shorter) is no error.
bool readUpTo(FileHandle file, std::size_t length, ByteBuffer* buffer) {
  const std::size_t start = buffer->size();
  buffer->resize(start + length);
  std::size_t have = 0;
  bool ok = true;
  while (have < length) {
    const int64_t got = fileSystem().read(file, start + have, buffer->data() + start + have, length - have);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    have += static_cast<std::size_t>(got);
  }
  buffer->resize(start + have);
  return ok;
}

// Opens `path` for reading and takes the shared lock (on Windows the
// open's share mode keeps writers out). The lock keeps out writers that
// lock (the tools' own rewrites); a file held for rewriting reads as
// unreadable, not as a torn mixture. The open never waits, and only a
// regular file is taken; a pipe, a device or a directory is unreadable.
// Returns the handle and the file's size and stamp, or kNoFile with the
// outcome in `result`.
FileHandle openLockedForRead(const Text& path, std::size_t* size, FileStamp* stamp, ReadOutcome& result) {
  result = ReadOutcome::Missing;
  if (path.empty()) return kNoFile;
  const std::string host = hostPath(path);
  FileHandle file = kNoFile;
  const FileResult opened = fileSystem().open(host.c_str(), OpenMode::Read, &file);
  if (opened != FileResult::Done) {
    if (opened != FileResult::Missing) result = ReadOutcome::Unreadable;
    return kNoFile;
  }
  result = ReadOutcome::Unreadable;
  FileInfo info;
  if (fileSystem().stat(file, &info) && info.kind == FileKind::Regular &&
      fileSystem().lock(file, LockKind::Shared)) {
    *size = static_cast<std::size_t>(info.size);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    *stamp = {true, info.identity, info.size, info.modifiedNs,
              std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()};
    return file;
  }
  fileSystem().close(file);
  return kNoFile;
}

ByteBuffer readStamped(const Text& path, std::size_t headBytes,
                       const std::function<bool(std::string_view head, uint64_t size)>& accept,
                       ReadOutcome* outcome, FileStamp* stamp) {
  ReadOutcome ignored;
  ReadOutcome& result = outcome ? *outcome : ignored;
  std::size_t size = 0;
  FileStamp taken;
  const FileHandle file = openLockedForRead(path, &size, &taken, result);
  if (file == kNoFile) return {};
  ByteBuffer buffer;
  bool ok = readUpTo(file, std::min(size, headBytes), &buffer);
  if (ok && !accept(buffer, size)) {
    buffer.clear();
    ok = false;
  }
  ok = ok && readUpTo(file, size - buffer.size(), &buffer);
  fileSystem().close(file);
  if (ok) result = ReadOutcome::Read;
  if (stamp != nullptr) *stamp = taken;
  return buffer;
}

bool acceptEvery(std::string_view, uint64_t) { return true; }

}  // namespace

ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome) {
  return readStamped(path, headBytes, accept, outcome, nullptr);
}

ByteBuffer readTextFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp) {
  if (stamp != nullptr) *stamp = FileStamp{};
  bool tooLarge = false;
  const auto withinLimit = [&tooLarge](std::string_view, uint64_t size) {
    tooLarge = size > kTextFileLimit;
    return !tooLarge;
  };
  ByteBuffer bytes = readStamped(path, 0, withinLimit, outcome, stamp);
  if (tooLarge && outcome != nullptr) *outcome = ReadOutcome::TooLarge;
  return bytes;
}

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp) {
  if (stamp != nullptr) *stamp = FileStamp{};
  return readStamped(path, 0, acceptEvery, outcome, stamp);
}

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome) {
  return readStamped(path, 0, acceptEvery, outcome, nullptr);
}

ByteBuffer readWholeFile(const Text& path) { return readWholeFile(path, nullptr); }
