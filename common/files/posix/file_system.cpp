// The host calls of the call table on POSIX (host_calls.h): each one system call
// (or two, where an operation needs them), errno turned into FileResult. A
// path inside the current directory is reached through its opened folders
// (opened_folders.h) and named to the *at call relative to the last.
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
#include "common/files/posix/opened_folders.h"

namespace hostCalls {

using openedFolders::Place;

FileResult resultOf(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileResult::Missing;
  if (error == EEXIST) return FileResult::Exists;
  return FileResult::Failed;
}

int fdOf(FileHandle file) { return static_cast<int>(file); }

FileResult openFile(const char* path, OpenMode mode, FileHandle* file) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY | O_NOFOLLOW; break;
    case OpenMode::ReadThroughLink:
    case OpenMode::Check: flags |= O_RDONLY; break;
    case OpenMode::RewriteTarget: flags |= O_RDWR; break;
    case OpenMode::CreateTemp: flags = O_CLOEXEC | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case OpenMode::ProbeTemp: flags |= O_RDONLY | O_NOFOLLOW; break;
  }
  const Place place(path);
  *file = kNoFile;
  if (!place.ok()) return resultOf(place.error());
  int fd;
  do {
    fd = ::openat(place.folder(), place.name(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  *file = fd;
  if (fd < 0 && errno == ELOOP && mode == OpenMode::Read) return FileResult::Link;
  return fd >= 0 ? FileResult::Done : resultOf(errno);
}

int64_t readFile(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::pread(fdOf(file), buffer, size, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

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
  return ::sync_file_range(fdOf(file), 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
#else
  (void)file;
  return true;
#endif
}

#ifdef __linux__
bool syncFileSystemOf(FileHandle file) { return ::syncfs(fdOf(file)) == 0; }
#endif

bool closeFile(FileHandle file) { return ::close(fdOf(file)) == 0; }

bool renameOver(const char* from, const char* to) {
  const Place source(from);
  const Place destination(to);
  if (!source.ok() || !destination.ok() ||
      ::renameat(source.folder(), source.name(), destination.folder(), destination.name()) != 0) {
    return false;
  }
  // A folder renamed is no longer where it was opened.
  openedFolders::forget(from);
  openedFolders::forget(to);
  return true;
}

bool removeFile(const char* path) {
  const Place place(path);
  return place.ok() && ::unlinkat(place.folder(), place.name(), 0) == 0;
}

// linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
bool linkFile(const char* existing, const char* name) {
  const Place from(existing);
  const Place to(name);
  return from.ok() && to.ok() && ::linkat(from.folder(), from.name(), to.folder(), to.name(), 0) == 0;
}

bool lockFile(FileHandle file, LockKind kind) {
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
  info->modifiedNs = static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
  info->readOnly = (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  info->identity = {static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino)};
  info->permissions = static_cast<uint32_t>(s.st_mode & 07777);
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
  const Place place(path);
  if (!place.ok()) return resultOf(place.error());
  struct stat s;
  if (::fstatat(place.folder(), place.name(), &s, followLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return resultOf(errno);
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
  return ::fchmod(fdOf(to), static_cast<mode_t>(like.permissions)) == 0;
}

// On the folder opened right after it was made (makeDirectory), else on
// the folder opened now without following a link: never by its name, which
// another account may have pointed elsewhere in between.
bool setDirectoryPermissions(const char* path, const FileInfo& like) {
  int folder = openedFolders::takeMade(path);
  if (folder < 0) {
    const Place place(path);
    if (!place.ok()) return false;
    do {
      folder = ::openat(place.folder(), place.name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (folder < 0 && errno == EINTR);
    if (folder < 0) return false;
  }
  (void)::fchown(folder, static_cast<uid_t>(like.owner >> 32), static_cast<gid_t>(like.owner & 0xFFFFFFFFu));
  const bool set = ::fchmod(folder, static_cast<mode_t>(like.permissions)) == 0;
  ::close(folder);
  return set;
}

bool setModifiedTime(FileHandle file, int64_t modifiedNs) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modifiedNs / 1000000000), static_cast<long>(modifiedNs % 1000000000)}};
  return ::futimens(fdOf(file), times) == 0;
}

FileResult openListing(const char* path, FileHandle* listing) {
  *listing = kNoFile;
  const Place place(path, false);
  if (!place.ok()) return resultOf(place.error());
  // A directory outside the server directory (a drive's) may be a link.
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (place.inside() ? O_NOFOLLOW : 0);
  int folder;
  do {
    folder = ::openat(place.folder(), place.name(), flags);
  } while (folder < 0 && errno == EINTR);
  if (folder < 0) return resultOf(errno);
  DIR* directory = ::fdopendir(folder);
  if (directory == nullptr) {
    const int error = errno;
    ::close(folder);
    return resultOf(error);
  }
  *listing = reinterpret_cast<FileHandle>(directory);
  openedFolders::lend(path, folder);
  return FileResult::Done;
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

void closeListing(FileHandle listing) {
  DIR* directory = reinterpret_cast<DIR*>(listing);
  openedFolders::takeBack(::dirfd(directory));
  ::closedir(directory);
}

uint64_t openFileLimit() {
  rlimit descriptors{};
  if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return 0;
  return descriptors.rlim_cur;
}

// The folder made is opened at once, so that its mode and owner are set on
// it (setDirectoryPermissions), not on whatever takes its name later.
FileResult makeDirectory(const char* path) {
  const Place place(path);
  if (!place.ok()) return resultOf(place.error());
  if (::mkdirat(place.folder(), place.name(), 0777) != 0) return resultOf(errno);
  openedFolders::noteMade(path, place.folder(), place.name());
  return FileResult::Done;
}

bool mayWrite(const char* path) {
  const Place place(path);
  return place.ok() && ::faccessat(place.folder(), place.name(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool removeDirectory(const char* path) {
  const Place place(path);
  if (!place.ok() || ::unlinkat(place.folder(), place.name(), AT_REMOVEDIR) != 0) return false;
  openedFolders::forget(path);
  return true;
}

void keepFolders(bool keep) { openedFolders::keep(keep); }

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
