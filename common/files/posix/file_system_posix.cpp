// The host calls of the call table on POSIX (host_calls.h): each one system call
// (or two, where an operation needs them), errno turned into FileResult.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/host_calls.h"

namespace hostCalls {

// ENOTDIR counts as Missing too: a path that runs through something other than a directory leads
// to no entry. Callers pass errno straight on, before another call can change it.
FileResult resultOf(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileResult::Missing;
  if (error == EEXIST) return FileResult::Exists;
  return FileResult::Failed;
}

int fdOf(FileHandle file) { return static_cast<int>(file); }

FileResult openFile(const char* path, OpenMode mode, FileHandle* file) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for its other end.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY | O_NOFOLLOW; break;
    case OpenMode::ReadThroughLink:
    case OpenMode::Check: flags |= O_RDONLY; break;
    case OpenMode::RewriteTarget: flags |= O_RDWR; break;
    // Assigned, not added to, so O_NONBLOCK is dropped here. O_EXCL makes the open fail with
    // EEXIST, returned as Exists, when the name is taken, even by a dangling link.
    case OpenMode::CreateTemp: flags = O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case OpenMode::ProbeTemp: flags |= O_RDONLY | O_NOFOLLOW; break;
  }
  int fd;
  do {
    fd = ::open(path, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  *file = fd;
  // O_NOFOLLOW turns a link as last component into ELOOP. Only Read reports that as Link;
  // ProbeTemp, opened with the same flag, gets Failed.
  if (fd < 0 && errno == ELOOP && mode == OpenMode::Read) return FileResult::Link;
  return fd >= 0 ? FileResult::Done : resultOf(errno);
}

// Reads at the given offset without moving the file position. The count may be less than `size`; 0
// is the end of the file and -1 an error.
int64_t readFile(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::pread(fdOf(file), buffer, size, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

// Writes at the file position and may take fewer bytes than `size`, so the caller has to go on
// from the returned count.
int64_t writeFile(FileHandle file, const void* buffer, std::size_t size) {
  ssize_t wrote;
  do {
    wrote = ::write(fdOf(file), buffer, size);
  } while (wrote < 0 && errno == EINTR);
  return wrote;
}

bool flushFile(FileHandle file) { return ::fsync(fdOf(file)) == 0; }

bool startFileWriteback(FileHandle file) {
#ifdef SYNC_FILE_RANGE_WRITE
  // Offset 0 with length 0 covers the whole file. This only starts the writing; flushFile is what
  // waits for the data.
  return ::sync_file_range(fdOf(file), 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
#else
  (void)file;
  return true;
#endif
}

#ifdef __linux__
bool syncFileSystemOf(FileHandle file) { return ::syncfs(fdOf(file)) == 0; }
#endif

// Not repeated on EINTR as reads and writes are: Linux has released the descriptor by then, and
// its number may already belong to another file.
bool closeFile(FileHandle file) { return ::close(fdOf(file)) == 0; }

// An existing `to` is replaced in one step; both paths must lie on the same file system.
bool replaceFile(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool removeFile(const char* path) { return ::unlink(path) == 0; }

// Fails when `name` exists, so it never replaces an entry.
bool linkFile(const char* existing, const char* name) { return ::link(existing, name) == 0; }

bool lockFile(FileHandle file, LockKind kind) {
  // LOCK_NB makes a conflicting lock return false at once instead of waiting.
  return ::flock(fdOf(file), (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

void fill(const struct stat& s, FileInfo* info) {
  info->kind = kindOf(s.st_mode);
  info->size = static_cast<uint64_t>(s.st_size);
  // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
  // 2000000005.
  info->modifiedNs = static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
  // True only when no class has a write bit: 0444 is read-only, 0464 is not.
  info->readOnly = (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  info->identity = {static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino)};
  info->permissions = static_cast<uint32_t>(s.st_mode & 07777);
  // User id in the upper 32 bits, group id in the lower: 1000 and 100 give 4294967296100. The
  // permission setters split it the same way.
  info->owner = (static_cast<uint64_t>(s.st_uid) << 32) | s.st_gid;
  info->links = static_cast<uint32_t>(s.st_nlink);
}

bool statFile(FileHandle file, FileInfo* info) {
  struct stat s;
  if (::fstat(fdOf(file), &s) != 0) return false;
  fill(s, info);
  return true;
}

FileResult statPath(const char* path, bool followLink, FileInfo* info) {
  struct stat s;
  if ((followLink ? ::stat(path, &s) : ::lstat(path, &s)) != 0) return resultOf(errno);
  fill(s, info);
  return FileResult::Done;
}

bool resolveLinkPath(const char* path, std::string* resolved) {
  char buffer[PATH_MAX];
  if (::realpath(path, buffer) == nullptr) return false;
  *resolved = buffer;
  return true;
}

bool setPermissions(FileHandle to, const FileInfo& like) {
  // Only root may give a file away; a refused owner is no failure.
  (void)::fchown(fdOf(to), static_cast<uid_t>(like.owner >> 32), static_cast<gid_t>(like.owner & 0xFFFFFFFFu));
  // The mode is set after the owner, because a change of owner can clear the set-user-ID and
  // set-group-ID bits.
  return ::fchmod(fdOf(to), static_cast<mode_t>(like.permissions)) == 0;
}

bool setDirectoryPermissions(const char* path, const FileInfo& like) {
  (void)::chown(path, static_cast<uid_t>(like.owner >> 32), static_cast<gid_t>(like.owner & 0xFFFFFFFFu));
  return ::chmod(path, static_cast<mode_t>(like.permissions)) == 0;
}

bool setModifiedTime(FileHandle file, int64_t modifiedNs) {
  // UTIME_OMIT leaves the access time alone. 1500000000 ns splits into 1 s and 500000000 ns.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modifiedNs / 1000000000), static_cast<long>(modifiedNs % 1000000000)}};
  return ::futimens(fdOf(file), times) == 0;
}

FileResult openListing(const char* path, FileHandle* listing) {
  // This handle holds a DIR pointer, not a descriptor, so it belongs only with nextEntry and
  // closeListing, never with fdOf.
  DIR* directory = ::opendir(path);
  *listing = reinterpret_cast<FileHandle>(directory);
  return directory != nullptr ? FileResult::Done : resultOf(errno);
}

bool nextEntry(FileHandle listing, std::string* name, FileKind* kind) {
  while (const dirent* entry = ::readdir(reinterpret_cast<DIR*>(listing))) {
    const std::string_view found = entry->d_name;
    if (found == "." || found == "..") continue;
    *name = found;
    *kind = FileKind::Unknown;  // a link to a directory is told by a stat
    return true;
  }
  return false;
}

void closeListing(FileHandle listing) { ::closedir(reinterpret_cast<DIR*>(listing)); }

uint64_t openFileLimit() {
  rlimit descriptors{};
  // 0 stands for no known limit, whether the query failed or the soft limit is infinite.
  if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return 0;
  return descriptors.rlim_cur;
}

FileResult makeDirectory(const char* path) {
  // The process umask narrows 0777; a name already taken gives Exists.
  return ::mkdir(path, 0777) == 0 ? FileResult::Done : resultOf(errno);
}

// Only an empty directory can be removed.
bool removeDirectory(const char* path) { return ::rmdir(path) == 0; }

// The calls Linux has and other hosts may lack.
bool (*const startWriteback)(FileHandle file) = startFileWriteback;
#ifdef __linux__
bool (*const syncFileSystem)(FileHandle file) = syncFileSystemOf;
#else
bool (*const syncFileSystem)(FileHandle file) = nullptr;
#endif
bool (*const lock)(FileHandle file, LockKind kind) = lockFile;
// syncfs (or each file's fsync) writes the data too; a rename takes a
// file that is held open.
bool (*const flushData)(FileHandle file) = nullptr;
const bool replacesHeldFile = true;
bool (*const resolveLink)(const char* path, std::string* resolved) = resolveLinkPath;

}  // namespace hostCalls
