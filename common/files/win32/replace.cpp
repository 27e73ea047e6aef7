// The Windows step of putting a rewritten file in place: ReplaceFileW with full
// paths; only where it refuses or there is no target, MoveFileExW, and the
// old target's attributes, creation time and access given to the new one.
#include "common/files/win32/replace.h"

#include <type_traits>

#include "common/files/file_system.h"
#include "common/files/host_calls.h"

static_assert(std::is_same_v<decltype(&ReplaceFileW), decltype(FileSystemCalls::replaceFileW)>);
static_assert(std::is_same_v<decltype(&MoveFileExW), decltype(FileSystemCalls::moveFileW)>);

namespace {

// `path` as a full path, or `path` itself where it has none: one call
// where it fits MAX_PATH, a second with the size the first asked for.
std::wstring fullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full.data(), nullptr);
  if (length >= MAX_PATH) {
    full.assign(length, L'\0');
    length = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (length >= full.size()) return path;
  }
  if (length == 0) return path;
  full.resize(length);
  return full;
}

// The file at `path` opened for its attributes and times only, which no
// share mode of another handle refuses.
HANDLE openForTimes(const wchar_t* path, DWORD access) {
  return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The self-relative security descriptor of `path` (its DACL); empty when
// it can not be read.
std::vector<BYTE> accessOf(const wchar_t* path) {
  DWORD size = 0;
  GetFileSecurityW(path, DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<BYTE> access(size, 0);
  if (size == 0 || !GetFileSecurityW(path, DACL_SECURITY_INFORMATION, access.data(), size, &size)) access.clear();
  return access;
}

// True when the descriptor's access list is the file's own: protected from
// its directory's, or with an entry of its own. One that holds only
// entries inherited from the directory is not (the new file in the same
// directory inherits them too).
bool ownAccess(std::vector<BYTE>& access) {
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL list = nullptr;
  if (!GetSecurityDescriptorControl(access.data(), &control, &revision) ||
      !GetSecurityDescriptorDacl(access.data(), &present, &list, &defaulted) || !present) {
    return false;
  }
  if (list == nullptr || (control & SE_DACL_PROTECTED) != 0) return true;
  for (DWORD i = 0; i < list->AceCount; ++i) {
    void* entry = nullptr;
    if (GetAce(list, i, &entry) && (static_cast<ACE_HEADER*>(entry)->AceFlags & INHERITED_ACE) == 0) return true;
  }
  return false;
}

}  // namespace

namespace hostCalls {

decltype(&ReplaceFileW) const replaceFileW = ReplaceFileW;
decltype(&MoveFileExW) const moveFileW = MoveFileExW;

bool readIdentity(const wchar_t* path, KeptIdentity* identity) {
  identity->attributes = GetFileAttributesW(path);
  if (identity->attributes == INVALID_FILE_ATTRIBUTES) return false;
  const HANDLE file = openForTimes(path, FILE_READ_ATTRIBUTES);
  if (file != INVALID_HANDLE_VALUE) {
    GetFileTime(file, &identity->created, nullptr, nullptr);
    CloseHandle(file);
  }
  identity->access = accessOf(path);
  if (!identity->access.empty() && !ownAccess(identity->access)) identity->access.clear();
  return true;
}

bool writeIdentity(const wchar_t* path, const KeptIdentity& identity) {
  bool done = true;
  const DWORD now = GetFileAttributesW(path);
  const DWORD kept = identity.attributes & kKeptAttributes;
  if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != kept) {
    const DWORD attributes = (now & ~(kKeptAttributes | FILE_ATTRIBUTE_NORMAL)) | kept;
    done = SetFileAttributesW(path, attributes ? attributes : FILE_ATTRIBUTE_NORMAL) && done;
  }
  if (identity.created.dwLowDateTime || identity.created.dwHighDateTime) {
    const HANDLE file = openForTimes(path, FILE_WRITE_ATTRIBUTES);
    done = file != INVALID_HANDLE_VALUE && SetFileTime(file, &identity.created, nullptr, nullptr) && done;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  // Given only where the new file's differs: Wine derives a file's access
  // list from its Unix mode and maps one that is set back onto the mode
  // otherwise than it derived it (0644 would become 0775).
  if (!identity.access.empty() && accessOf(path) != identity.access) {
    auto* descriptor = const_cast<BYTE*>(identity.access.data());
    done = SetFileSecurityW(path, DACL_SECURITY_INFORMATION, descriptor) && done;
  }
  return done;
}

}  // namespace hostCalls

bool moveFinishesReplacement(DWORD error) {
  switch (error) {
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return true;
    default: return false;
  }
}

bool replaceWithFile(const std::wstring& from, const std::wstring& to) {
  const FileSystemCalls& calls = fileCalls();
  const std::wstring fullFrom = fullPath(from), fullTo = fullPath(to);
  if (calls.replaceFileW(fullTo.c_str(), fullFrom.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
    return true;
  }
  const DWORD error = GetLastError();
  // The old target as it is now: none for a new file (whatever ReplaceFileW
  // said of it: the backup's copy is still held when it is put in place),
  // or where ReplaceFileW took it away already, having given the new file
  // its identity first.
  KeptIdentity old;
  const bool hadTarget = calls.readIdentity(fullTo.c_str(), &old);
  if (hadTarget && !moveFinishesReplacement(error)) return false;
  if (!calls.moveFileW(fullFrom.c_str(), fullTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  // The bytes are in place; an identity that does not take is no failure
  // of the rewrite.
  if (hadTarget) calls.writeIdentity(fullTo.c_str(), old);
  return true;
}
