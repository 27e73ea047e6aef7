// The host calls of the call table on Windows (host_calls.h): each one Win32 call
// (or the few an operation needs), GBK paths turned into wide ones and
// error codes into FileResult. Holding is by share mode: a rewrite's
// target is open without sharing, its temporary file shares only its
// removal and renaming, a reader shares only reading; so the table has
// no lock. A path inside the server directory passes only folders held
// as themselves (opened_folders.h), none of them a reparse point.
#include <windows.h>

#include <memory>

#include "common/files/host_calls.h"
#include "common/files/win32/opened_folders.h"
#include "common/files/win32/wide_paths.h"
#include "common/files/win32/replace.h"
#include "common/text/gbk_wide.h"

namespace hostCalls {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileResult resultOf(DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME) {
    return FileResult::Missing;
  }
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return FileResult::Exists;
  return FileResult::Failed;
}

struct OpenArguments {
  DWORD access;
  DWORD share;
  DWORD disposition;
  DWORD flags;
};

OpenArguments argumentsOf(OpenMode mode) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  switch (mode) {
    case OpenMode::Read:
      return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT};
    case OpenMode::ReadThroughLink: return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN};
    case OpenMode::Check: return {GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN};
    case OpenMode::RewriteTarget: return {GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
    case OpenMode::CreateTemp: return {GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL};
    case OpenMode::ProbeTemp:
      return {GENERIC_READ, FILE_SHARE_DELETE, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT};
  }
  return {};
}

using openedFolders::HeldWay;

// What the Read open learned of its file, for the stat that follows it
// (the read's stamp): one query of the file instead of two. Only the
// handle just opened is answered from it, once; a close forgets it (a
// handle's value is given again).
struct JustOpened {
  HANDLE file = INVALID_HANDLE_VALUE;
  BY_HANDLE_FILE_INFORMATION found{};
};
JustOpened justOpened;  // the file layer runs on one thread

FileResult openFile(const char* path, OpenMode mode, FileHandle* file) {
  *file = kNoFile;
  const HeldWay way(path);
  if (!way.ok()) return resultOf(way.error());
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return FileResult::Missing;  // a name without a wide form names nothing
  const OpenArguments a = argumentsOf(mode);
  const HANDLE opened = CreateFileW(wide->c_str(), a.access, a.share, nullptr, a.disposition, a.flags, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A link to a directory, or one naming nothing, is no file to open:
    // Read tells it as a link by its name's attributes.
    const DWORD named = mode == OpenMode::Read ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (named != INVALID_FILE_ATTRIBUTES && (named & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FileResult::Link;
    return resultOf(error);
  }
  // Read opens a reparse point itself, and tells it as a link (as
  // O_NOFOLLOW does on POSIX): it is never read by that open.
  BY_HANDLE_FILE_INFORMATION found;
  if (mode == OpenMode::Read && GetFileInformationByHandle(opened, &found)) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      CloseHandle(opened);
      return FileResult::Link;
    }
    justOpened = {opened, found};
  }
  *file = reinterpret_cast<FileHandle>(opened);
  return FileResult::Done;
}

constexpr DWORD kLargestTransfer = 1u << 30;

DWORD transferSize(std::size_t size) {
  return static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
}

int64_t readFile(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  if (!ReadFile(handleOf(file), buffer, transferSize(size), &got, &at)) {
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return got;
}

int64_t writeFile(FileHandle file, const void* buffer, std::size_t size) {
  DWORD wrote = 0;
  if (!WriteFile(handleOf(file), buffer, transferSize(size), &wrote, nullptr)) return -1;
  return wrote;
}

bool flushFile(FileHandle file) { return FlushFileBuffers(handleOf(file)) != 0; }

// NtFlushBuffersFileEx (ntdll, Windows 8 and later; not in Wine 8), found
// at run time: with FLUSH_FLAGS_FILE_DATA_SYNC_ONLY it writes a file's
// data and what is needed to read it back, without FlushFileBuffers'
// flush of the disk's cache for each file.
using FlushBuffersEx = LONG(WINAPI*)(HANDLE file, ULONG flags, void* parameters, ULONG size, void* status);
constexpr ULONG kFlushDataSyncOnly = 0x00000004;  // FLUSH_FLAGS_FILE_DATA_SYNC_ONLY

FlushBuffersEx flushBuffersEx() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr ? reinterpret_cast<FlushBuffersEx>(
                                reinterpret_cast<void*>(GetProcAddress(ntdll, "NtFlushBuffersFileEx")))
                          : nullptr;
}

bool flushFileData(FileHandle file) {
  static const FlushBuffersEx call = flushBuffersEx();
  struct {
    void* pointer;  // IO_STATUS_BLOCK: its status, then what it tells
    ULONG_PTR information;
  } status{};
  return call != nullptr && call(handleOf(file), kFlushDataSyncOnly, nullptr, 0, &status) >= 0;
}

bool closeFile(FileHandle file) {
  if (justOpened.file == handleOf(file)) justOpened.file = INVALID_HANDLE_VALUE;
  return CloseHandle(handleOf(file)) != 0;
}

bool renameOver(const char* from, const char* to) {
  const HeldWay fromWay(from);
  const HeldWay toWay(to);
  if (!fromWay.ok() || !toWay.ok()) return false;
  const std::optional<std::wstring> wideFrom = widePath(from);
  const std::optional<std::wstring> wideTo = widePath(to);
  return wideFrom && wideTo && replaceWithFile(*wideFrom, *wideTo);
}

bool removeFile(const char* path) {
  const HeldWay way(path);
  if (!way.ok()) return false;
  const std::optional<std::wstring> wide = widePath(path);
  return wide && DeleteFileW(wide->c_str());
}

bool linkFile(const char* existing, const char* name) {
  const HeldWay existingWay(existing);
  const HeldWay nameWay(name);
  if (!existingWay.ok() || !nameWay.ok()) return false;
  const std::optional<std::wstring> wideExisting = widePath(existing);
  const std::optional<std::wstring> wideName = widePath(name);
  return wideExisting && wideName && CreateHardLinkW(wideName->c_str(), wideExisting->c_str(), nullptr);
}

// Seconds from 1601 (FILETIME's start) to 1970, in 100 ns units.
constexpr int64_t kUnixEpochTicks = 116444736000000000;

void fill(const BY_HANDLE_FILE_INFORMATION& found, bool sawLink, FileInfo* info) {
  const bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info->kind = sawLink ? FileKind::Link : directory ? FileKind::Directory : FileKind::Regular;
  info->size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  const int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                             found.ftLastWriteTime.dwLowDateTime);
  info->modifiedNs = (ticks - kUnixEpochTicks) * 100;
  // The read-only attribute of a directory means nothing for its entries.
  info->readOnly = !directory && (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  info->identity = {found.dwVolumeSerialNumber,
                    (static_cast<uint64_t>(found.nFileIndexHigh) << 32) | found.nFileIndexLow};
  info->permissions = found.dwFileAttributes & kKeptAttributes;
  info->links = found.nNumberOfLinks;
}

// A file on disk answers GetFileInformationByHandle; a device or a pipe
// (NUL, CON, a FIFO under wine) does not, and only then is its type asked.
bool statFile(FileHandle file, FileInfo* info) {
  if (justOpened.file == handleOf(file)) {
    justOpened.file = INVALID_HANDLE_VALUE;
    fill(justOpened.found, false, info);
    return true;
  }
  BY_HANDLE_FILE_INFORMATION found;
  if (GetFileInformationByHandle(handleOf(file), &found)) {
    fill(found, false, info);
    return true;
  }
  if (GetFileType(handleOf(file)) == FILE_TYPE_DISK) return false;
  *info = FileInfo{};
  info->kind = FileKind::Other;
  return true;
}

// Opened for its attributes only, which no share mode of another handle refuses.
FileResult statPath(const char* path, bool followLink, FileInfo* info) {
  const HeldWay way(path);
  if (!way.ok()) return resultOf(way.error());
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return FileResult::Missing;
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  const HANDLE file = CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return resultOf(GetLastError());
  BY_HANDLE_FILE_INFORMATION found;
  const bool ok = GetFileInformationByHandle(file, &found) != 0;
  CloseHandle(file);
  if (!ok) return FileResult::Failed;
  bool sawLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // Wine opens a directory link's target even so, and tells the link only
  // by its name's attributes: a directory is looked at once more.
  if (!followLink && !sawLink && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    const DWORD named = GetFileAttributesW(wide->c_str());
    sawLink = named != INVALID_FILE_ATTRIBUTES && (named & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  }
  fill(found, !followLink && sawLink, info);
  return FileResult::Done;
}

bool setPermissions(FileHandle to, const FileInfo& like) {
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.FileAttributes = like.permissions != 0 ? like.permissions : FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(handleOf(to), FileBasicInfo, &basic, sizeof basic) != 0;
}

// A directory made on Windows takes its access from its parent, as the
// server's own did; its attributes carry nothing to put back.
bool setDirectoryPermissions(const char*, const FileInfo&) { return true; }

bool setModifiedTime(FileHandle file, int64_t modifiedNs) {
  const uint64_t ticks = static_cast<uint64_t>(modifiedNs / 100 + kUnixEpochTicks);
  FILE_BASIC_INFO basic{};  // times of 0 stay as they are
  basic.LastWriteTime.QuadPart = static_cast<LONGLONG>(ticks);
  return SetFileInformationByHandle(handleOf(file), FileBasicInfo, &basic, sizeof basic) != 0;
}

struct Listing {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW entry{};  // found and not yet delivered
  bool haveEntry = false;
};

FileResult openListing(const char* path, FileHandle* listing) {
  *listing = kNoFile;
  // The listed folder itself is held as well: never a reparse point.
  const HeldWay way(path, true);
  if (!way.ok()) return resultOf(way.error());
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return FileResult::Missing;
  const wchar_t last = wide->back();
  const std::wstring everything = *wide + (last == L'\\' || last == L'/' || last == L':' ? L"*" : L"\\*");
  auto opened = std::make_unique<Listing>();
  opened->find = FindFirstFileW(everything.c_str(), &opened->entry);
  if (opened->find == INVALID_HANDLE_VALUE) return resultOf(GetLastError());
  opened->haveEntry = true;
  *listing = reinterpret_cast<FileHandle>(opened.release());
  return FileResult::Done;
}

// A name without a GBK form is delivered in the form widePath takes back
// (hostNameOfWide), so that the programs can reach every entry.
bool nextEntry(FileHandle handle, std::string* name, FileKind* kind) {
  Listing& listing = *reinterpret_cast<Listing*>(handle);
  for (;;) {
    if (!listing.haveEntry && !FindNextFileW(listing.find, &listing.entry)) return false;
    listing.haveEntry = false;
    const std::wstring_view found = listing.entry.cFileName;
    if (found == L"." || found == L"..") continue;
    *name = hostNameOfWide(found);
    // A reparse point (a link of any kind) is told as a link, never as the
    // directory or file it may name.
    const DWORD attributes = listing.entry.dwFileAttributes;
    *kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Link
            : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? FileKind::Directory
                                                         : FileKind::Regular;
    return true;
  }
}

void closeListing(FileHandle handle) {
  std::unique_ptr<Listing> listing(reinterpret_cast<Listing*>(handle));
  FindClose(listing->find);
}

// Windows bounds no process's open files as low as a batch could reach.
uint64_t openFileLimit() { return 0; }

FileResult makeDirectory(const char* path) {
  const HeldWay way(path);
  if (!way.ok()) return resultOf(way.error());
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return FileResult::Missing;
  return CreateDirectoryW(wide->c_str(), nullptr) ? FileResult::Done : resultOf(GetLastError());
}

// A directory's access list decides at the call that makes an entry.
bool mayWrite(const char*) { return true; }

// A folder held is let go first: held, it can not be removed.
bool removeDirectory(const char* path) {
  openedFolders::forget(path);
  const HeldWay way(path);
  if (!way.ok()) return false;
  const std::optional<std::wstring> wide = widePath(path);
  return wide && RemoveDirectoryW(wide->c_str());
}

void keepFolders(bool keep) { openedFolders::keep(keep); }

// Windows flushes a batch as git does where ntdll has
// NtFlushBuffersFileEx: each file's data, then one full flush (of one
// file, which flushes the disk's cache) per volume; else FlushFileBuffers
// of each file. It resolves no link for the file layer, holds files by
// the share modes of their opens, and lets a new file go before
// ReplaceFileW opens it. (A table filled before this file's own
// initialisation would find no data flush: each file flushed whole.)
bool (*const startWriteback)(FileHandle file) = nullptr;
bool (*const flushData)(FileHandle file) = flushBuffersEx() != nullptr ? flushFileData : nullptr;
bool (*const syncFileSystem)(FileHandle file) = flushBuffersEx() != nullptr ? flushFile : nullptr;
const bool replacesHeldFile = false;
bool (*const lock)(FileHandle file, LockKind kind) = nullptr;
bool (*const resolveLink)(const char* path, std::string* resolved) = nullptr;

}  // namespace hostCalls
