// Reading a data file whole (readTextFile), or after a look at its size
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
    const int64_t got = fileCalls().read(file, start + have, buffer->data() + start + have, length - have);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    have += static_cast<std::size_t>(got);
  }
  buffer->resize(start + have);
  return ok;
}

// Opens the host path `host` for reading and takes the shared lock (on
// Windows the open's share mode keeps writers out), which keeps out
// writers that lock: a file held for writing reads as Held, not as a torn
// mixture. The open never waits, and only a regular file is taken.
// A symbolic link at its end is followed only when `followLink`; the open
// that meets one never follows it, so a link that took the name after a
// listing is not followed either.
// Returns the handle with the file's stamp, or kNoFile with the outcome.
FileHandle openLockedForRead(const std::string& host, bool followLink, FileStamp* stamp, ReadOutcome& result) {
  FileHandle file = kNoFile;
  FileResult opened = fileCalls().open(host.c_str(), OpenMode::Read, &file);
  const bool throughLink = opened == FileResult::Link;
  if (throughLink && !followLink) {
    result = ReadOutcome::Link;
    return kNoFile;
  }
  if (throughLink) opened = fileCalls().open(host.c_str(), OpenMode::ReadThroughLink, &file);
  if (opened != FileResult::Done) {
    result = opened == FileResult::Missing ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    return kNoFile;
  }
  FileInfo info;
  if (!fileCalls().stat(file, &info) || info.kind != FileKind::Regular) {
    result = info.kind == FileKind::Other ? ReadOutcome::NotRegular : ReadOutcome::Unreadable;
  } else if (fileCalls().lock != nullptr && !fileCalls().lock(file, LockKind::Shared)) {
    result = ReadOutcome::Held;
  } else {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    *stamp = {true, info, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), throughLink};
    return file;
  }
  fileCalls().close(file);
  return kNoFile;
}

ByteBuffer readStamped(const std::string& host, bool followLink, std::size_t headBytes,
                       const std::function<bool(std::string_view head, uint64_t size)>& accept,
                       ReadOutcome* outcome, FileStamp* stamp) {
  ReadOutcome ignored;
  ReadOutcome& result = outcome ? *outcome : ignored;
  FileStamp taken;
  if (stamp != nullptr) *stamp = FileStamp{};
  const FileHandle file = openLockedForRead(host, followLink, &taken, result);
  if (file == kNoFile) return {};
  result = ReadOutcome::Unreadable;
  const auto size = static_cast<std::size_t>(taken.file.size);
  ByteBuffer buffer;
  bool ok = readUpTo(file, std::min(size, headBytes), &buffer);
  if (ok && !accept(buffer, size)) {
    buffer.clear();
    ok = false;
  }
  ok = ok && readUpTo(file, size - buffer.size(), &buffer);
  fileCalls().close(file);
  if (ok) result = ReadOutcome::Read;
  if (stamp != nullptr) *stamp = taken;
  return buffer;
}

std::string hostOf(const Text& path) { return path.empty() ? std::string() : hostPath(path); }

ByteBuffer readText(const std::string& host, bool followLink, ReadOutcome* outcome, FileStamp* stamp) {
  bool tooLarge = false;
  const auto withinLimit = [&tooLarge](std::string_view, uint64_t size) {
    tooLarge = size > kTextFileLimit;
    return !tooLarge;
  };
  ByteBuffer bytes = readStamped(host, followLink, 0, withinLimit, outcome, stamp);
  if (tooLarge && outcome != nullptr) *outcome = ReadOutcome::TooLarge;
  return bytes;
}

}  // namespace

ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome, FileStamp* stamp) {
  return readStamped(hostOf(path), true, headBytes, accept, outcome, stamp);
}

ByteBuffer readTextFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp) {
  return readText(hostOf(path), true, outcome, stamp);
}

ByteBuffer readTextFile(const ListedFile& file, ReadOutcome* outcome, FileStamp* stamp) {
  return readText(file.host, false, outcome, stamp);
}
