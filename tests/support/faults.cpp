// Fault injection through the file layer's table of platform operations.
#include "tests/support/faults.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <string_view>

#include "tests/support/file_calls.h"

namespace {

// Makes chosen file operations fail by putting wrappers into the writable call table. injectFault
// fills the slot of one operation and installs its wrapper; the wrapper asks shouldFail, which
// counts the call and decides, and then either reports a failure in that operation's own way or
// calls the host. Calls with a path are matched by it, calls on a handle by the one openCall last
// noted. The state is global, so a fault stays armed until it is replaced or disarmAll runs.
struct Armed {
  bool on = false;
  Fault fault{.call = FileCall::Open};
  int calls = 0;
  int fired = 0;  // failures so far
};

// Relies on MakeDirectory being the last enumerator: its value 12 gives 13 slots. An enumerator
// added after it would index past the array unless this changes too.
constexpr std::size_t kCalls = static_cast<std::size_t>(FileCall::MakeDirectory) + 1;
// One slot for each operation, so arming a second fault on the same operation replaces the first
// and its counts.
std::array<Armed, kCalls> armed;
FileHandle watched = kNoFile;  // the file last opened under a matching path

Armed& slot(FileCall call) { return armed[static_cast<std::size_t>(call)]; }

bool pathMatches(const Armed& a, const char* path) {
  // A null path is treated as empty text, which matches only a fault without a path ending.
  const std::string_view p(path ? path : "");
  return a.fault.pathEnding.empty() || p.ends_with(a.fault.pathEnding);
}

bool fileMatches(const Armed& a, FileHandle file) { return a.fault.pathEnding.empty() || file == watched; }

// True when this call of `which` is to fail (counting it), errno set.
bool shouldFail(FileCall which, bool matches) {
  Armed& a = slot(which);
  // Calls that do not match return before the count, so they use up none of the passes.
  if (!a.on || !matches) return false;
  ++a.calls;
  // With passes = 1, the first matching call has calls = 1 and goes through; the second has calls
  // = 2 and fails. With once set, the third goes through again because fired is already 1.
  if (a.calls <= a.fault.passes || (a.fault.once && a.fired > 0)) return false;
  ++a.fired;
  // Raised before the wrapper reaches the host, so a process killed here leaves this operation
  // undone.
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

// The wrappers must call this table and not fileSystem(), whose entries may be the wrappers
// themselves and would call back without end.
const FileSystemCalls& host() { return hostFileSystem(); }

FileResult openCall(const char* path, OpenMode mode, FileHandle* file) {
  if (shouldFail(FileCall::Open, pathMatches(slot(FileCall::Open), path))) {
    *file = kNoFile;
    return resultOf(slot(FileCall::Open).fault.error);
  }
  const FileResult result = host().open(path, mode, file);
  // A number closed and reused for another path no longer names the file.
  if (result == FileResult::Done && *file == watched) watched = kNoFile;
  // Looks at the slots of all operations, because a fault on Write or Flush learns its handle
  // here. The latest matching open wins: after a.txt and then b.txt under the ending ".txt", only
  // the handle of b.txt matches.
  for (const Armed& a : armed) {
    if (result == FileResult::Done && a.on && !a.fault.pathEnding.empty() && pathMatches(a, path)) watched = *file;
  }
  return result;
}
int64_t readCall(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  Armed& a = slot(FileCall::Read);
  if (shouldFail(FileCall::Read, fileMatches(a, file))) {
    // shouldFail has already counted this failure, so fired is 1 at the first one. With shortRead
    // = 100 and a size of 4096, the first failing read asks the host for 100 bytes and the next
    // returns -1; with once set, the next goes through whole.
    if (a.fault.shortRead < 0 || a.fired > 1) return -1;
    return host().read(file, offset, buffer, std::min(size, static_cast<std::size_t>(a.fault.shortRead)));
  }
  return host().read(file, offset, buffer, size);
}
int64_t writeCall(FileHandle file, const void* buffer, std::size_t size) {
  Armed& a = slot(FileCall::Write);
  if (shouldFail(FileCall::Write, fileMatches(a, file))) {
    if (a.fault.shortWrite < 0 || a.fired > 1) return -1;
    // These bytes really go to the host's file, so the caller is left with a partly written file,
    // and min keeps the count within its buffer.
    return host().write(file, buffer, std::min(size, static_cast<std::size_t>(a.fault.shortWrite)));
  }
  return host().write(file, buffer, size);
}
bool flushCall(FileHandle file) {
  if (shouldFail(FileCall::Flush, fileMatches(slot(FileCall::Flush), file))) return false;
  return host().flush(file);
}
bool closeCall(FileHandle file) {
  if (shouldFail(FileCall::Close, fileMatches(slot(FileCall::Close), file))) {
    host().close(file);  // a failed close still releases the file
    return false;
  }
  return host().close(file);
}
bool replaceCall(const char* from, const char* to) {
  // Matched by the target name, not the source, so a test names the file being replaced. On
  // failure the host is not called and both files stay as they were.
  if (shouldFail(FileCall::Replace, pathMatches(slot(FileCall::Replace), to))) return false;
  return host().replace(from, to);
}
bool removeCall(const char* path) {
  if (shouldFail(FileCall::Remove, pathMatches(slot(FileCall::Remove), path))) return false;
  return host().remove(path);
}
bool lockCall(FileHandle file, LockKind kind) {
  if (shouldFail(FileCall::Lock, fileMatches(slot(FileCall::Lock), file))) return false;
  // A host table without a lock call counts as locked. The fault is checked first, so it fires
  // there as well.
  return host().lock == nullptr || host().lock(file, kind);
}
bool statCall(FileHandle file, FileInfo* info) {
  if (shouldFail(FileCall::Stat, fileMatches(slot(FileCall::Stat), file))) return false;
  return host().stat(file, info);
}
bool syncFileSystemCall(FileHandle file) {
  if (shouldFail(FileCall::SyncFileSystem, fileMatches(slot(FileCall::SyncFileSystem), file))) return false;
  return host().syncFileSystem ? host().syncFileSystem(file) : true;
}
// Only the look that follows a link (stat, not lstat) fails.
FileResult statPathCall(const char* path, bool followLink, FileInfo* info) {
  if (shouldFail(FileCall::StatPath, pathMatches(slot(FileCall::StatPath), path))) {
    return resultOf(slot(FileCall::StatPath).fault.error);
  }
  return host().statPath(path, followLink, info);
}

bool linkCall(const char* existing, const char* name) {
  if (shouldFail(FileCall::Link, pathMatches(slot(FileCall::Link), name))) return false;
  return host().link(existing, name);
}
FileResult makeDirectoryCall(const char* path) {
  if (shouldFail(FileCall::MakeDirectory, pathMatches(slot(FileCall::MakeDirectory), path))) {
    return resultOf(slot(FileCall::MakeDirectory).fault.error);
  }
  return host().makeDirectory(path);
}

void disarmAll() {
  // Clears the counts along with the faults, so faultCalls must be read before the ScopedFaults
  // ends.
  armed = {};
  watched = kNoFile;
  restoreFileSystem();
}

}  // namespace

void injectFault(const Fault& fault) {
  Armed& a = slot(fault.call);
  a = Armed{true, fault, 0, 0};
  FileSystemCalls& calls = fileSystem();
  switch (fault.call) {
    case FileCall::Open: calls.open = openCall; break;
    case FileCall::Read: calls.read = readCall; break;
    case FileCall::Write: calls.write = writeCall; break;
    case FileCall::Flush: calls.flush = flushCall; break;
    case FileCall::Close: calls.close = closeCall; break;
    case FileCall::Replace: calls.replace = replaceCall; break;
    case FileCall::Remove: calls.remove = removeCall; break;
    case FileCall::Lock: calls.lock = lockCall; break;
    case FileCall::Stat: calls.stat = statCall; break;
    case FileCall::StatPath: calls.statPath = statPathCall; break;
    case FileCall::SyncFileSystem: calls.syncFileSystem = syncFileSystemCall; break;
    case FileCall::Link: calls.link = linkCall; break;
    case FileCall::MakeDirectory: calls.makeDirectory = makeDirectoryCall; break;
  }
  // A fault tied to a path needs the descriptor that path was opened under.
  if (!fault.pathEnding.empty()) calls.open = openCall;
}

// Counts matching calls only, both those let through and those made to fail.
int faultCalls(FileCall call) { return slot(call).calls; }

ScopedFaults::ScopedFaults() { disarmAll(); }
// Disarms everything, not just what was armed in this scope, so the end of an inner ScopedFaults
// also ends the faults of an outer one.
ScopedFaults::~ScopedFaults() { disarmAll(); }
