// The host's system calls, gathered in the replaceable table.
#include "common/files/file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// open is variadic; the table holds a plain three-argument function.
int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int startWriteback(int fd, off_t offset, off_t length) {
#if defined(__linux__)
  return ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd, (void)offset, (void)length;
  return 0;
#endif
}

int setDirect(int fd, bool on) {
#if defined(O_DIRECT)
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return -1;
  return ::fcntl(fd, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT);
#else
  (void)fd, (void)on;
  errno = ENOTSUP;
  return -1;
#endif
}

constexpr FileSystemCalls kHostCalls = {
    openFile,  ::read,     ::write,    ::fsync,  startWriteback, setDirect,  ::close,
    ::rename,  ::unlink,   ::flock,    ::fstat,  ::stat,         ::lstat,    ::realpath,
    ::fchmod,  ::fchown,   ::opendir,  ::readdir, ::closedir,
};

FileSystemCalls calls = kHostCalls;

}  // namespace

FileSystemCalls& fileSystem() { return calls; }

const FileSystemCalls& hostFileSystem() { return kHostCalls; }

void restoreFileSystem() { calls = kHostCalls; }
