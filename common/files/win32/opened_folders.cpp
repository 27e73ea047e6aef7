// The folders on the way to a path inside the server directory on Windows
// (opened_folders.h): opened with FILE_FLAG_BACKUP_SEMANTICS and
// FILE_FLAG_OPEN_REPARSE_POINT, for listing (so that the share mode
// counts) and without FILE_SHARE_DELETE.
#include "common/files/win32/opened_folders.h"

#include <map>
#include <string_view>

#include "common/files/kept_folders.h"
#include "common/files/path_components.h"
#include "common/files/win32/wide_paths.h"

namespace openedFolders {

namespace {

struct Kept {
  int holders = 0;
  std::map<std::string, HANDLE> folders;  // "Envir\\MonUseItems" -> handle
};

Kept& kept() {
  static Kept state;
  return state;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A path from a drive letter or from the root is used as it is.
bool isInside(std::string_view path) {
  if (path.empty() || isSeparator(path[0])) return false;
  return !(path.size() >= 2 && path[1] == ':');
}

// The components of a relative path, "." and empty ones left out, and
// the key of the first `count` of them.
std::vector<std::string_view> componentsOf(std::string_view path) { return pathComponents(path, "\\/"); }

std::string keyOf(const std::vector<std::string_view>& parts, std::size_t count) {
  return joinedComponents(parts, count, '\\');
}

// The folder `key` opened as itself and held; INVALID_HANDLE_VALUE with
// `error` set when it is missing, no folder, or a reparse point.
HANDLE holdFolder(const std::string& key, DWORD* error) {
  const std::optional<std::wstring> wide = widePath(".\\" + key);
  if (!wide) {
    *error = ERROR_PATH_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  const HANDLE folder = CreateFileW(wide->c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return folder;
  }
  // The name is looked at too once the folder is held (it can not be
  // renamed now): wine opens a directory link's target even with
  // FILE_FLAG_OPEN_REPARSE_POINT and tells the link only by its name.
  BY_HANDLE_FILE_INFORMATION found{};
  const bool held = GetFileInformationByHandle(folder, &found) != 0;
  const DWORD named = GetFileAttributesW(wide->c_str());
  const DWORD attributes = found.dwFileAttributes | (named == INVALID_FILE_ATTRIBUTES ? 0 : named);
  if (!held || named == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    *error = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? ERROR_PATH_NOT_FOUND : ERROR_CANT_ACCESS_FILE;
    CloseHandle(folder);
    return INVALID_HANDLE_VALUE;
  }
  return folder;
}

}  // namespace

HeldWay::HeldWay(const char* path, bool withLast) {
  const std::string_view whole = path;
  if (!isInside(whole)) return;
  const std::vector<std::string_view> parts = componentsOf(whole);
  const std::size_t folders = withLast ? parts.size() : (parts.empty() ? 0 : parts.size() - 1);
  Kept& state = kept();
  for (std::size_t count = 1; count <= folders; ++count) {
    const std::string key = keyOf(parts, count);
    if (state.folders.count(key) != 0) continue;
    const HANDLE folder = holdFolder(key, &error_);
    if (folder == INVALID_HANDLE_VALUE) return;
    if (state.holders > 0) {
      state.folders.emplace(key, folder);
    } else {
      owned_.push_back(folder);
    }
  }
}

HeldWay::~HeldWay() {
  for (const HANDLE folder : owned_) CloseHandle(folder);
}

void keep(bool keepThem) {
  Kept& state = kept();
  if (!lastHolderLeft(state.holders, keepThem)) return;
  for (const auto& [key, folder] : state.folders) CloseHandle(folder);
  state.folders.clear();
}

void forget(const char* path) {
  if (!isInside(path)) return;
  const std::vector<std::string_view> parts = componentsOf(path);
  const std::string key = keyOf(parts, parts.size());
  Kept& state = kept();
  for (auto it = state.folders.begin(); it != state.folders.end();) {
    if (isAtOrBelow(it->first, key, '\\')) {
      CloseHandle(it->second);
      it = state.folders.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace openedFolders
