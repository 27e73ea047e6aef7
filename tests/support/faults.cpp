// Fault injection through the file layer's table of system calls.
#include "tests/support/faults.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

#include "common/files/file_system.h"

namespace {

struct Armed {
  bool on = false;
  Fault fault{.call = SysCall::Open};
  int calls = 0;
  int fired = 0;  // failures so far
};

constexpr std::size_t kCalls = static_cast<std::size_t>(SysCall::SyncFileSystem) + 1;
std::array<Armed, kCalls> armed;
int watchedFd = -1;  // the descriptor last opened under a matching path

Armed& slot(SysCall call) { return armed[static_cast<std::size_t>(call)]; }

bool pathMatches(const Armed& a, const char* path) {
  const std::string_view p(path ? path : "");
  return a.fault.pathEnding.empty() || p.ends_with(a.fault.pathEnding);
}

bool fdMatches(const Armed& a, int fd) { return a.fault.pathEnding.empty() || fd == watchedFd; }

// True when this call of `which` is to fail (counting it), errno set.
bool shouldFail(SysCall which, bool matches) {
  Armed& a = slot(which);
  if (!a.on || !matches) return false;
  ++a.calls;
  if (a.calls <= a.fault.passes || (a.fault.once && a.fired > 0)) return false;
  ++a.fired;
  if (a.fault.signal > 0) raise(a.fault.signal);
  errno = a.fault.error;
  return true;
}

const FileSystemCalls& host() { return hostFileSystem(); }

int openCall(const char* path, int flags, mode_t mode) {
  if (shouldFail(SysCall::Open, pathMatches(slot(SysCall::Open), path))) return -1;
  const int fd = host().open(path, flags, mode);
  // A number closed and reused for another path no longer names the file.
  if (fd >= 0 && fd == watchedFd) watchedFd = -1;
  for (const Armed& a : armed) {
    if (a.on && !a.fault.pathEnding.empty() && pathMatches(a, path)) watchedFd = fd;
  }
  return fd;
}
ssize_t readCall(int fd, void* buffer, size_t size) {
  Armed& a = slot(SysCall::Read);
  if (shouldFail(SysCall::Read, fdMatches(a, fd))) {
    if (a.fault.shortRead < 0 || a.fired > 1) return -1;
    return host().read(fd, buffer, std::min(size, static_cast<size_t>(a.fault.shortRead)));
  }
  return host().read(fd, buffer, size);
}
ssize_t writeCall(int fd, const void* buffer, size_t size) {
  Armed& a = slot(SysCall::Write);
  if (shouldFail(SysCall::Write, fdMatches(a, fd))) {
    if (a.fault.shortWrite < 0 || a.fired > 1) return -1;
    const size_t part = std::min(size, static_cast<size_t>(a.fault.shortWrite));
    return host().write(fd, buffer, part);
  }
  return host().write(fd, buffer, size);
}
int fsyncCall(int fd) {
  if (shouldFail(SysCall::Fsync, fdMatches(slot(SysCall::Fsync), fd))) return -1;
  return host().fsync(fd);
}
int closeCall(int fd) {
  if (shouldFail(SysCall::Close, fdMatches(slot(SysCall::Close), fd))) {
    const int error = errno;
    host().close(fd);  // a failed close still releases the descriptor
    errno = error;
    return -1;
  }
  return host().close(fd);
}
int renameCall(const char* from, const char* to) {
  if (shouldFail(SysCall::Rename, pathMatches(slot(SysCall::Rename), to))) return -1;
  return host().rename(from, to);
}
int unlinkCall(const char* path) {
  if (shouldFail(SysCall::Unlink, pathMatches(slot(SysCall::Unlink), path))) return -1;
  return host().unlink(path);
}
int flockCall(int fd, int operation) {
  if (shouldFail(SysCall::Flock, fdMatches(slot(SysCall::Flock), fd))) return -1;
  return host().flock(fd, operation);
}
int fstatCall(int fd, struct stat* info) {
  if (shouldFail(SysCall::Fstat, fdMatches(slot(SysCall::Fstat), fd))) return -1;
  return host().fstat(fd, info);
}
int syncFileSystemCall(int fd) {
  if (shouldFail(SysCall::SyncFileSystem, fdMatches(slot(SysCall::SyncFileSystem), fd))) return -1;
  return host().syncFileSystem ? host().syncFileSystem(fd) : 0;
}
int statCall(const char* path, struct stat* info) {
  if (shouldFail(SysCall::Stat, pathMatches(slot(SysCall::Stat), path))) return -1;
  return host().stat(path, info);
}

void disarmAll() {
  armed = {};
  watchedFd = -1;
  restoreFileSystem();
}

}  // namespace

void injectFault(const Fault& fault) {
  Armed& a = slot(fault.call);
  a = Armed{true, fault, 0, 0};
  FileSystemCalls& calls = fileSystem();
  switch (fault.call) {
    case SysCall::Open: calls.open = openCall; break;
    case SysCall::Read: calls.read = readCall; break;
    case SysCall::Write: calls.write = writeCall; break;
    case SysCall::Fsync: calls.fsync = fsyncCall; break;
    case SysCall::Close: calls.close = closeCall; break;
    case SysCall::Rename: calls.rename = renameCall; break;
    case SysCall::Unlink: calls.unlink = unlinkCall; break;
    case SysCall::Flock: calls.flock = flockCall; break;
    case SysCall::Fstat: calls.fstat = fstatCall; break;
    case SysCall::Stat: calls.stat = statCall; break;
    case SysCall::SyncFileSystem: calls.syncFileSystem = syncFileSystemCall; break;
  }
  // A fault tied to a path needs the descriptor that path was opened under.
  if (!fault.pathEnding.empty()) calls.open = openCall;
}

int faultCalls(SysCall call) { return slot(call).calls; }

ScopedFaults::ScopedFaults() { disarmAll(); }
ScopedFaults::~ScopedFaults() { disarmAll(); }
