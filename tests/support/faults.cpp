// Fault injection through the file layer's table of platform operations.
#include "tests/support/faults.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <string_view>

#include "common/files/file_system.h"

namespace {

// Puts wrappers into the file layer's table that either report a chosen failure or pass the call
// on to the host. injectFault fills the slot of one call and installs its wrapper; the wrapper
// asks shouldFail, which counts the call and decides. Calls on an open file carry no path, so
// openCall remembers the handle last opened under a matching path. A fault tied to a path must
// therefore be armed before that file is opened.
struct Armed {
  bool on = false;
  // Fault gives this member no default, so some value is needed; slots are found by index and this
  // one is not consulted.
  Fault fault{.call = SysCall::Open};
  int calls = 0;
  int fired = 0;  // failures so far
};

// Relies on Mkdir being the last enumerator; a call added after it would index past the array.
constexpr std::size_t kCalls = static_cast<std::size_t>(SysCall::Mkdir) + 1;
std::array<Armed, kCalls> armed;
// One handle serves all armed faults, so a later matching open replaces the earlier one.
FileHandle watched = kNoFile;  // the file last opened under a matching path

Armed& slot(SysCall call) { return armed[static_cast<std::size_t>(call)]; }

bool pathMatches(const Armed& a, const char* path) {
  const std::string_view p(path ? path : "");
  // Compares plain text, not path components: "b.txt" also matches "ab.txt". A null path counts as
  // empty text.
  return a.fault.pathEnding.empty() || p.ends_with(a.fault.pathEnding);
}

// Until a matching open has happened, watched is kNoFile and a fault with a path ending leaves
// open files alone.
bool fileMatches(const Armed& a, FileHandle file) { return a.fault.pathEnding.empty() || file == watched; }

// True when this call of `which` is to fail (counting it), errno set.
bool shouldFail(SysCall which, bool matches) {
  Armed& a = slot(which);
  // Calls that do not match are not counted, so passes refers to matching calls alone.
  if (!a.on || !matches) return false;
  ++a.calls;
  // With passes = 1, call 1 goes through and call 2 fails; with once also set, call 3 goes through
  // again because fired is already 1.
  if (a.calls <= a.fault.passes || (a.fault.once && a.fired > 0)) return false;
  ++a.fired;
  // Raised before the host is asked, so with SIGKILL the operation itself has not happened.
  if (a.fault.signal > 0) raise(a.fault.signal);
  errno = a.fault.error;
  return true;
}

// How a call that names a path reports the armed errno.
FileResult resultOf(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileResult::Missing;
  if (error == EEXIST) return FileResult::Exists;
  return FileResult::Failed;
}

// Wrappers must forward here and not to fileSystem(), whose entries are the wrappers themselves
// and would call back without end.
const FileSystemCalls& host() { return hostFileSystem(); }

FileResult openCall(const char* path, OpenMode mode, FileHandle* file) {
  if (shouldFail(SysCall::Open, pathMatches(slot(SysCall::Open), path))) {
    *file = kNoFile;
    return resultOf(slot(SysCall::Open).fault.error);
  }
  const FileResult result = host().open(path, mode, file);
  // A number closed and reused for another path no longer names the file.
  if (result == FileResult::Done && *file == watched) watched = kNoFile;
  // Looks at the faults of all calls, since a fault on Write or Fsync depends on this open to
  // learn its handle.
  for (const Armed& a : armed) {
    if (result == FileResult::Done && a.on && !a.fault.pathEnding.empty() && pathMatches(a, path)) watched = *file;
  }
  return result;
}
int64_t readCall(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  Armed& a = slot(SysCall::Read);
  if (shouldFail(SysCall::Read, fileMatches(a, file))) {
    // shouldFail has already raised fired, so 1 means the first failure, the one that may be
    // short; later failures return -1.
    if (a.fault.shortRead < 0 || a.fired > 1) return -1;
    return host().read(file, offset, buffer, std::min(size, static_cast<std::size_t>(a.fault.shortRead)));
  }
  return host().read(file, offset, buffer, size);
}
int64_t writeCall(FileHandle file, const void* buffer, std::size_t size) {
  Armed& a = slot(SysCall::Write);
  if (shouldFail(SysCall::Write, fileMatches(a, file))) {
    if (a.fault.shortWrite < 0 || a.fired > 1) return -1;
    // With shortWrite = 3, a first failing write of 10 bytes stores 3 and the next failing one
    // returns -1. The minimum keeps a smaller request from running past its buffer.
    return host().write(file, buffer, std::min(size, static_cast<std::size_t>(a.fault.shortWrite)));
  }
  return host().write(file, buffer, size);
}
bool flushCall(FileHandle file) {
  if (shouldFail(SysCall::Fsync, fileMatches(slot(SysCall::Fsync), file))) return false;
  return host().flush(file);
}
bool closeCall(FileHandle file) {
  if (shouldFail(SysCall::Close, fileMatches(slot(SysCall::Close), file))) {
    host().close(file);  // a failed close still releases the file
    return false;
  }
  return host().close(file);
}
bool replaceCall(const char* from, const char* to) {
  // Matched by the target, so a temporary file moved into place is selected by its final name.
  if (shouldFail(SysCall::Rename, pathMatches(slot(SysCall::Rename), to))) return false;
  return host().replace(from, to);
}
bool removeCall(const char* path) {
  if (shouldFail(SysCall::Unlink, pathMatches(slot(SysCall::Unlink), path))) return false;
  return host().remove(path);
}
bool lockCall(FileHandle file, LockKind kind) {
  if (shouldFail(SysCall::Flock, fileMatches(slot(SysCall::Flock), file))) return false;
  return host().lock(file, kind);
}
bool statCall(FileHandle file, FileInfo* info) {
  if (shouldFail(SysCall::Fstat, fileMatches(slot(SysCall::Fstat), file))) return false;
  return host().stat(file, info);
}
bool syncFileSystemCall(FileHandle file) {
  if (shouldFail(SysCall::SyncFileSystem, fileMatches(slot(SysCall::SyncFileSystem), file))) return false;
  // The host's table may have no such entry; that counts as success.
  return host().syncFileSystem ? host().syncFileSystem(file) : true;
}
// Only the look that follows a link (stat, not lstat) fails.
FileResult statPathCall(const char* path, bool followLink, FileInfo* info) {
  // The test of followLink comes first, so looks that do not follow a link are not counted either.
  if (followLink && shouldFail(SysCall::Stat, pathMatches(slot(SysCall::Stat), path))) {
    return resultOf(slot(SysCall::Stat).fault.error);
  }
  return host().statPath(path, followLink, info);
}

bool linkCall(const char* existing, const char* name) {
  if (shouldFail(SysCall::Link, pathMatches(slot(SysCall::Link), name))) return false;
  return host().link(existing, name);
}
FileResult makeDirectoryCall(const char* path) {
  if (shouldFail(SysCall::Mkdir, pathMatches(slot(SysCall::Mkdir), path))) {
    return resultOf(slot(SysCall::Mkdir).fault.error);
  }
  return host().makeDirectory(path);
}

void disarmAll() {
  // Clears the counters too, so faultCalls must be read before the ScopedFaults ends.
  armed = {};
  watched = kNoFile;
  restoreFileSystem();
}

}  // namespace

void injectFault(const Fault& fault) {
  Armed& a = slot(fault.call);
  // Arming the same call again replaces its earlier fault and starts both counters from zero.
  a = Armed{true, fault, 0, 0};
  FileSystemCalls& calls = fileSystem();
  switch (fault.call) {
    case SysCall::Open: calls.open = openCall; break;
    case SysCall::Read: calls.read = readCall; break;
    case SysCall::Write: calls.write = writeCall; break;
    case SysCall::Fsync: calls.flush = flushCall; break;
    case SysCall::Close: calls.close = closeCall; break;
    case SysCall::Rename: calls.replace = replaceCall; break;
    case SysCall::Unlink: calls.remove = removeCall; break;
    case SysCall::Flock: calls.lock = lockCall; break;
    case SysCall::Fstat: calls.stat = statCall; break;
    case SysCall::Stat: calls.statPath = statPathCall; break;
    case SysCall::SyncFileSystem: calls.syncFileSystem = syncFileSystemCall; break;
    case SysCall::Link: calls.link = linkCall; break;
    case SysCall::Mkdir: calls.makeDirectory = makeDirectoryCall; break;
  }
  // A fault tied to a path needs the descriptor that path was opened under.
  if (!fault.pathEnding.empty()) calls.open = openCall;
}

// Counts matching calls only, both those let through and those that failed.
int faultCalls(SysCall call) { return slot(call).calls; }

// Also clears whatever was armed before this scope, so a test starts from the host's calls.
ScopedFaults::ScopedFaults() { disarmAll(); }
ScopedFaults::~ScopedFaults() { disarmAll(); }
