// Reading a data file whole under a shared lock: readWholeFile.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

#include "common/file_system.h"
#include "common/files.h"
#include "common/host_paths.h"

namespace {

// Reads up to `length` bytes of `fd` into `buffer`. False on a read error;
// the buffer then holds the bytes that arrived before it. An early end of
// file (the file got shorter) is no error.
bool readUpTo(int fd, std::size_t length, ByteBuffer* buffer) {
  buffer->resize(length);
  std::size_t have = 0;
  bool ok = true;
  while (have < length) {
    const ssize_t got = fileSystem().read(fd, buffer->data() + have, length - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    have += static_cast<std::size_t>(got);
  }
  buffer->resize(have);
  return ok;
}

}  // namespace

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome) {
  ReadOutcome ignored;
  ReadOutcome& result = outcome ? *outcome : ignored;
  result = ReadOutcome::Missing;
  if (path.empty()) return {};
  const std::string host = hostPath(path);
  const int fd = fileSystem().open(host.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) result = ReadOutcome::Unreadable;
    return {};
  }
  ByteBuffer buffer;
  struct stat info;
  result = ReadOutcome::Unreadable;
  // The shared lock keeps out writers that lock (the tools' own rewrites);
  // a file held for rewriting reads as unreadable, not as a torn mixture.
  if (fileSystem().fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) &&
      fileSystem().flock(fd, LOCK_SH | LOCK_NB) == 0) {
    if (readUpTo(fd, static_cast<std::size_t>(info.st_size), &buffer)) result = ReadOutcome::Read;
  }
  fileSystem().close(fd);
  return buffer;
}

ByteBuffer readWholeFile(const Text& path) { return readWholeFile(path, nullptr); }
