// A file named on the command line, read whole on POSIX systems: its path
// is the host's own, taken as given, relative to the directory the
// program was started in.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/shell/terminal_platform.h"

bool readArgumentFile(const std::string& path, std::string* bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char piece[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      close(fd);
      return got == 0;
    }
    bytes->append(piece, static_cast<std::size_t>(got));
  }
}
