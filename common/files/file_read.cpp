// Reading a data file whole under a shared lock (readWholeFile).
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"

namespace {

// Appends up to `length` bytes of `fd` to `buffer`. False on a read
// error; the buffer then holds the bytes that arrived before it. An early
// end of file (the file got shorter) is no error.
bool readUpTo(int fd, std::size_t length, ByteBuffer* buffer) {
  const std::size_t start = buffer->size();
  buffer->resize(start + length);
  std::size_t have = 0;
  bool ok = true;
  while (have < length) {
    const ssize_t got = fileSystem().read(fd, buffer->data() + start + have, length - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    have += static_cast<std::size_t>(got);
  }
  buffer->resize(start + have);
  return ok;
}

// Opens `path` for reading and takes the shared lock. The lock keeps out
// writers that lock (the tools' own rewrites); a file held for rewriting
// reads as unreadable, not as a torn mixture. The open never waits: a
// named pipe would block a plain open until a writer came, so it is
// opened without blocking, and only a regular file is taken; a pipe, a
// device or a directory is unreadable. Returns the descriptor and the
// file's size, or -1 with the outcome in `result`.
int openLockedForRead(const Text& path, std::size_t* size, ReadOutcome& result) {
  result = ReadOutcome::Missing;
  if (path.empty()) return -1;
  const std::string host = hostPath(path);
  const int fd = fileSystem().open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) result = ReadOutcome::Unreadable;
    return -1;
  }
  struct stat info;
  result = ReadOutcome::Unreadable;
  if (fileSystem().fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      fileSystem().flock(fd, LOCK_SH | LOCK_NB) == 0) {
    *size = static_cast<std::size_t>(info.st_size);
    return fd;
  }
  fileSystem().close(fd);
  return -1;
}

}  // namespace

ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome) {
  ReadOutcome ignored;
  ReadOutcome& result = outcome ? *outcome : ignored;
  std::size_t size = 0;
  const int fd = openLockedForRead(path, &size, result);
  if (fd < 0) return {};
  ByteBuffer buffer;
  bool ok = readUpTo(fd, std::min(size, headBytes), &buffer);
  if (ok && !accept(buffer, size)) {
    buffer.clear();
    ok = false;
  }
  ok = ok && readUpTo(fd, size - buffer.size(), &buffer);
  fileSystem().close(fd);
  if (ok) result = ReadOutcome::Read;
  return buffer;
}

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome) {
  return readWholeFileIf(path, 0, [](std::string_view, uint64_t) { return true; }, outcome);
}

ByteBuffer readWholeFile(const Text& path) { return readWholeFile(path, nullptr); }
