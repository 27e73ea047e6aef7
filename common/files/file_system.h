// The call table through which the file layer and the host path mapping
// reach the file system: the portable code above, one small table of
// system calls below. Each host fills it with its own calls only:
// posix/file_system.cpp and win32/file_system.cpp. Handles are opaque, so the portable code
// never sees a descriptor or a HANDLE. Private to the file layer: the
// tools see files.h and host_paths.h only, and tests reach the table
// through tests/support/file_calls.h, which puts a table of their own in
// use to make a call fail; the programs never change it.
//
// Paths are host paths (host_paths.h): UTF-8 on Linux, the programs' GBK
// paths on Windows (converted to wide names by the table's calls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files/file_info.h"

// An open file, or a directory listing; kNoFile names none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// How a call that names a file by its path went.
enum class FileResult {
  Done,
  Missing,  // no such file (or no such directory on the way)
  Exists,   // an exclusive creation found the name taken
  Link,     // OpenMode::Read met a symbolic link (ReadThroughLink follows it)
  Failed,   // anything else: refused, held by another program, I/O error
};

// What an open is for. Every open fails at once rather than wait (a named
// pipe is not waited on) and gives a handle no child process inherits.
enum class OpenMode {
  Read,           // reading, a link at the end not followed (Link); on
                  // Windows writers are kept out while open
  ReadThroughLink,  // Read of the file a symbolic link names
  Check,          // reading, without keeping anyone out
  RewriteTarget,  // reading and writing the existing target of a rewrite;
                  // on Windows no other program may open it while open
  CreateTemp,     // creating a new file exclusively (Exists when the name is
                  // taken), a link not followed; on Windows held so that only
                  // deleting or renaming it is shared
  ProbeTemp,      // reading an existing temporary file, a link not followed;
                  // on Windows fails while another handle holds it (as above)
};

enum class LockKind { Shared, Exclusive };

#ifdef _WIN32
struct KeptIdentity;  // win32/replace.h
#endif

struct FileSystemCalls {
  FileResult (*open)(const char* path, OpenMode mode, FileHandle* file);
  // Bytes read at `offset` (0 at the end of the file), -1 on failure.
  int64_t (*read)(FileHandle file, uint64_t offset, void* buffer, std::size_t size);
  // Bytes appended (possibly fewer than asked), -1 on failure.
  int64_t (*write)(FileHandle file, const void* buffer, std::size_t size);
  // Writes the file's content to disk and waits.
  bool (*flush)(FileHandle file);
  // Starts writing a file's changed pages to disk without waiting (a
  // request); null where the host has no such call.
  bool (*startWriteback)(FileHandle file);
  // Writes the file's data to disk and waits, without the full flush
  // that syncFileSystem then makes once per file system; null where the
  // host's syncFileSystem takes every file's data along (Linux) or where
  // it has no such call.
  bool (*flushData)(FileHandle file);
  // Flushes every file of the file system that holds `file` and waits
  // (on Windows: `file` whole and the disk's cache, after flushData of
  // each file); null where the host has no such call, and the batch then
  // flushes each.
  bool (*syncFileSystem)(FileHandle file);
  bool (*close)(FileHandle file);
  // Renames `from` over `to`, replacing it in one step.
  bool (*replace)(const char* from, const char* to);
#ifdef _WIN32
  // The Win32 calls `replace` makes on Windows (win32/replace.h):
  // ReplaceFileW and MoveFileExW themselves, and the reading and giving of
  // what a replaced file carries besides its bytes (KeptIdentity), at
  // full paths.
  int(__stdcall* replaceFileW)(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup,
                               unsigned long flags, void* exclude, void* reserved);
  int(__stdcall* moveFileW)(const wchar_t* from, const wchar_t* to, unsigned long flags);
  bool (*readIdentity)(const wchar_t* path, KeptIdentity* identity);
  bool (*writeIdentity)(const wchar_t* path, const KeptIdentity& identity);
#endif
  // True where `replace` takes a file that is held open (POSIX); false
  // where the new file must be let go first (Windows: ReplaceFileW opens
  // it without sharing).
  bool replacesHeldFile;
  bool (*remove)(const char* path);
  // Gives the file `existing` a second name `name` (a hard link).
  bool (*link)(const char* existing, const char* name);
  // Takes a lock on an open file without waiting; false when another
  // program holds one that excludes it. Null on Windows, where the open's
  // share mode holds the file already.
  bool (*lock)(FileHandle file, LockKind kind);
  bool (*stat)(FileHandle file, FileInfo* info);
  // Looks at `path`, following a symbolic link at its end or not.
  FileResult (*statPath)(const char* path, bool followLink, FileInfo* info);
  // The path that the symbolic link `path` leads to, resolved; null where
  // the host does not resolve links for the file layer.
  bool (*resolveLink)(const char* path, std::string* resolved);
  // Gives the open file `to` the permissions and, where allowed, the owner
  // in `like` (FileInfo::permissions, FileInfo::owner).
  bool (*setPermissions)(FileHandle to, const FileInfo& like);
  // Gives the directory `path` the permissions and, where allowed, the
  // owner in `like`, on the folder opened right after makeDirectory made
  // it (or else opened now without following a link), never by its name;
  // on Windows nothing (a directory's access is inherited).
  bool (*setDirectoryPermissions)(const char* path, const FileInfo& like);
  // Sets the open file's modification time (nanoseconds since 1970).
  bool (*setModifiedTime)(FileHandle file, int64_t modifiedNs);
  // A listing of the directory `path`: its entries' host names one at a
  // time (never "." or ".."), with their kind when the listing tells it
  // (else Unknown). nextEntry is false at the end.
  FileResult (*openListing)(const char* path, FileHandle* listing);
  bool (*nextEntry)(FileHandle listing, std::string* name, FileKind* kind);
  void (*closeListing)(FileHandle listing);
  // How many files the process may hold open; 0 when unbounded.
  uint64_t (*openFileLimit)();
  // Creates the directory `path` (its parent must exist); Exists when the
  // name is taken. The folder made is opened at once, for
  // setDirectoryPermissions.
  FileResult (*makeDirectory)(const char* path);
  // Whether this process may make entries in the directory `path` (POSIX:
  // write and search access for the effective user); true on Windows,
  // where a directory's access list decides at the call itself.
  bool (*mayWrite)(const char* path);
  // Removes the directory `path`; false when it is not empty.
  bool (*removeDirectory)(const char* path);
  // Keeps the folders opened on the way to the paths of later calls open
  // for reuse (true), until as many releases (false). A path inside the
  // current directory is always reached through folders opened one at a
  // time, none of them a link; kept, a batch opens each folder once, and
  // on Windows none of them can be renamed or replaced meanwhile.
  void (*keepFolders)(bool keep);
};

// The table of the host's own calls, as it is at program start.
const FileSystemCalls& hostFileSystem();

// Where the table in use is: the host's own table, unless a test put one
// of its own there (tests/support/file_calls.h).
const FileSystemCalls*& callsInUse();

// The table in use, through which every call of the file layer goes.
inline const FileSystemCalls& fileCalls() { return *callsInUse(); }

// Whether the host path `host` names a directory, a link at its end
// followed: one look through the table in use.
bool isHostDirectory(const std::string& host);
