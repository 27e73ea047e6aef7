// The host's system calls, gathered in the replaceable table.
#include "common/files/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// open is variadic; the table holds a plain three-argument function.
int openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int startWriteback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  return 0;
#endif
}

constexpr FileSystemCalls kHostCalls = {
    openFile, ::read,   ::write,   ::fsync,   ::close,   ::rename,  ::unlink,
    ::flock,  ::fstat,  ::stat,    ::lstat,   ::realpath, ::fchmod, ::fchown,
    ::opendir, ::readdir, ::closedir, startWriteback,
#ifdef __linux__
    ::syncfs,
#else
    nullptr,
#endif
};

FileSystemCalls calls = kHostCalls;

}  // namespace

FileSystemCalls& fileSystem() { return calls; }

const FileSystemCalls& hostFileSystem() { return kHostCalls; }

void restoreFileSystem() { calls = kHostCalls; }
