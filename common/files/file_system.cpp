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

constexpr FileSystemCalls kHostCalls = {
    openFile, ::read,   ::write,   ::fsync,   ::close,   ::rename,  ::unlink,
    ::flock,  ::fstat,  ::stat,    ::lstat,   ::realpath, ::fchmod, ::fchown,
    ::opendir, ::readdir, ::closedir,
};

FileSystemCalls calls = kHostCalls;

}  // namespace

FileSystemCalls& fileSystem() { return calls; }

const FileSystemCalls& hostFileSystem() { return kHostCalls; }

void restoreFileSystem() { calls = kHostCalls; }
