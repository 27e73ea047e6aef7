// The folders on the way to a path inside the current directory
// (opened_folders.h): opened one component at a time with
// O_DIRECTORY | O_NOFOLLOW, kept for reuse while a batch or a listing
// holds them.
#include "common/files/posix/opened_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/files/kept_folders.h"
#include "common/files/path_components.h"

namespace openedFolders {

namespace {

// A folder on the way is only walked through: no read right is needed.
#ifdef O_PATH
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kWalkFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

struct Kept {
  int holders = 0;
  std::unordered_map<std::string, int> folders;  // "Envir/MonUseItems" -> descriptor
  std::unordered_map<std::string, int> lent;     // open listings' folders, not ours to close
};

Kept& kept() {
  static Kept state;
  return state;
}

struct Made {
  std::string path;  // the key of the folder made last
  int folder = -1;
};

Made& made() {
  static Made state;
  return state;
}

void closeMade() {
  if (made().folder >= 0) ::close(made().folder);
  made() = Made{};
}

// The components of a relative path, "." and empty ones left out, and
// the key of the first `count` of them.
std::vector<std::string_view> componentsOf(std::string_view path) { return pathComponents(path, "/"); }

std::string keyOf(const std::vector<std::string_view>& parts, std::size_t count) {
  return joinedComponents(parts, count, '/');
}

}  // namespace

Place::Place(const char* path, bool keepOnTheWay) : folder_(AT_FDCWD) {
  const std::string_view whole = path;
  if (whole.empty()) {
    error_ = ENOENT;  // an empty path names nothing
    return;
  }
  if (whole.starts_with('/')) {
    name_ = whole;
    inside_ = false;
    return;
  }
  const std::vector<std::string_view> parts = componentsOf(whole);
  if (parts.empty()) {
    name_.push_back('.');  // not assigned a literal: GCC 12 warns of a false overlap
    return;
  }
  name_ = parts.back();
  const std::size_t folders = parts.size() - 1;
  if (folders == 0) return;
  Kept& state = kept();
  // The deepest folder kept already, looked up first: a batch's next file
  // in a folder it opened costs no call.
  std::size_t from = 0;
  int at = AT_FDCWD;
  if (!state.folders.empty() || !state.lent.empty()) {
    for (std::size_t count = folders; count > 0 && from == 0; --count) {
      const std::string key = keyOf(parts, count);
      for (const auto* folders : {&state.lent, &state.folders}) {
        const auto found = folders->find(key);
        if (found != folders->end()) {
          from = count;
          at = found->second;
          break;
        }
      }
    }
  }
  const bool keepThem = keepOnTheWay && state.holders > 0;
  bool atOwned = false;
  for (std::size_t i = from; i < folders; ++i) {
    int next;
    do {
      next = ::openat(at, std::string(parts[i]).c_str(), kWalkFlags);
    } while (next < 0 && errno == EINTR);
    const int error = errno;
    if (atOwned) ::close(at);
    if (next < 0) {
      error_ = error;
      folder_ = AT_FDCWD;
      return;
    }
    at = next;
    atOwned = !keepThem;
    if (keepThem) state.folders.emplace(keyOf(parts, i + 1), next);
  }
  folder_ = at;
  owned_ = atOwned;
}

Place::~Place() {
  if (owned_) ::close(folder_);
}

void keep(bool keepThem) {
  Kept& state = kept();
  if (!lastHolderLeft(state.holders, keepThem)) return;
  for (const auto& [key, folder] : state.folders) ::close(folder);
  state.folders.clear();
  closeMade();
}

void lend(const std::string& path, int folder) {
  if (path.starts_with('/')) return;
  const std::vector<std::string_view> parts = componentsOf(path);
  kept().lent[keyOf(parts, parts.size())] = folder;
}

void takeBack(int folder) {
  std::unordered_map<std::string, int>& lent = kept().lent;
  for (auto it = lent.begin(); it != lent.end();) it = it->second == folder ? lent.erase(it) : std::next(it);
}

void forget(const std::string& path) {
  if (path.starts_with('/')) return;
  const std::vector<std::string_view> parts = componentsOf(path);
  const std::string key = keyOf(parts, parts.size());
  Kept& state = kept();
  for (auto it = state.folders.begin(); it != state.folders.end();) {
    if (isAtOrBelow(it->first, key, '/')) {
      ::close(it->second);
      it = state.folders.erase(it);
    } else {
      ++it;
    }
  }
  if (made().path == key) closeMade();
}

void noteMade(const std::string& path, int folder, const char* name) {
  closeMade();
  int opened;
  do {
    opened = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return;
  struct stat s;
  // The directory just made is ours: anything else that took its name
  // (another account's directory moved there) is not taken for it.
  if (::fstat(opened, &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != ::geteuid()) {
    ::close(opened);
    return;
  }
  made().path = path.starts_with('/') ? path : keyOf(componentsOf(path), componentsOf(path).size());
  made().folder = opened;
  // Kept, later calls below it use the folder opened, not its name.
  Kept& state = kept();
  if (state.holders > 0 && !path.starts_with('/')) {
    const int copy = ::fcntl(opened, F_DUPFD_CLOEXEC, 0);
    if (copy >= 0) {
      const auto [at, added] = state.folders.emplace(made().path, copy);
      if (!added) ::close(copy);
    }
  }
}

int takeMade(const std::string& path) {
  const std::string key = path.starts_with('/') ? path : keyOf(componentsOf(path), componentsOf(path).size());
  if (made().folder < 0 || made().path != key) return -1;
  const int folder = made().folder;
  made() = Made{};
  return folder;
}

}  // namespace openedFolders
