// Reads a Paradox table file in two steps, its header and then the rest,
// through the file layer's table of system calls.
#include "setconv/paradox/paradox_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/files/file_system.h"
#include "common/files/host_paths.h"
#include "setconv/paradox/paradox_limits.h"

namespace {

// Enough for any header: its size is a 16-bit value.
constexpr uint64_t kHeaderRead = 0x10000;

// Appends up to `length` bytes of `fd` to `buffer`. False on a read error
// or when the file ends first (it got shorter since its size was taken).
bool appendFromFile(int fd, uint64_t length, ByteBuffer& buffer) {
  const size_t start = buffer.size();
  buffer.resize(start + length);
  size_t have = 0;
  while (have < length) {
    const ssize_t got = fileSystem().read(fd, buffer.data() + start + have, length - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
  return true;
}

// The table file behind `fd`, size and header checked before the body is
// read.
std::optional<ParadoxTable> readOpenTable(int fd) {
  struct stat info;
  if (fileSystem().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (fileSystem().flock(fd, LOCK_SH | LOCK_NB) != 0) return std::nullopt;
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  if (size > kMaxTableFileBytes) return std::nullopt;

  ByteBuffer file;
  if (!appendFromFile(fd, std::min(size, kHeaderRead), file)) return std::nullopt;
  const std::optional<ParadoxHeader> header = readParadoxHeader(file);
  if (!header || !tableFitsLimits(*header, size)) return std::nullopt;
  if (!appendFromFile(fd, size - file.size(), file)) return std::nullopt;
  return parseParadoxTable(std::move(file));
}

}  // namespace

std::optional<ParadoxTable> readParadoxTableFile(const Text& path) {
  if (path.empty()) return std::nullopt;
  const std::string host = hostPath(path);
  // Without O_NONBLOCK, opening a named pipe waits for a writer forever.
  const int fd = fileSystem().open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<ParadoxTable> table = readOpenTable(fd);
  fileSystem().close(fd);
  return table;
}
