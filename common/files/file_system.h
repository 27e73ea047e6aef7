// The table of host system calls through which the file layer and the
// host path mapping reach the file system (the pattern of SQLite's os
// layer). Tests replace entries to make a call fail and restore the table
// afterwards; the programs never change it.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

struct FileSystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t size);
  ssize_t (*write)(int fd, const void* buffer, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*flock)(int fd, int operation);
  int (*fstat)(int fd, struct stat* info);
  int (*stat)(const char* path, struct stat* info);
  int (*lstat)(const char* path, struct stat* info);
  char* (*realpath)(const char* path, char* resolved);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  DIR* (*opendir)(const char* path);
  struct dirent* (*readdir)(DIR* directory);
  int (*closedir)(DIR* directory);
  // Starts writing a file's changed pages to disk without waiting for
  // them (a request; 0 where the host has no such call).
  int (*startWriteback)(int fd);
  // Flushes every file of the file system that holds `fd` to disk and
  // waits (syncfs); null where the host has no such call, and the batch
  // then flushes each file.
  int (*syncFileSystem)(int fd);
};

// The table in use. Tests assign entries, for example
//   fileSystem().write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; };
FileSystemCalls& fileSystem();

// The table of the host's own calls, as it is at program start.
const FileSystemCalls& hostFileSystem();

// Puts every entry of the table in use back to the host's own call.
void restoreFileSystem();
