// The host paths of Windows: the programs' GBK paths as they are (the
// mapping of host_paths.h is the identity), taken apart at backslashes,
// slashes and a drive's colon found at character boundaries, and turned
// into wide paths for the system's calls.
#include "common/files/win32/wide_paths.h"

#include "common/files/host_paths.h"
#include "common/text/gbk_chars.h"
#include "common/text/gbk_wide.h"

namespace {

// The byte that starts a character written as its UTF-16 unit in hex.
constexpr char kWideMark = '\xFF';
constexpr std::size_t kWideMarkLength = 5;  // the mark and four hex digits

// The UTF-16 unit written at `at` (the mark) in `path`, or nothing when
// four hex digits do not follow.
std::optional<wchar_t> markedUnitAt(std::string_view path, std::size_t at) {
  if (path.size() - at < kWideMarkLength) return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 1; i < at + kWideMarkLength; ++i) {
    const char c = path[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<wchar_t>(unit);
}

// Where the last component of `path` starts: after its last separator (a
// GBK trail byte that looks like a backslash is none), or after "D:".
std::size_t lastComponentAt(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); i += nameCharLengthAt(path, i)) {
    if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':')) start = i + 1;
  }
  return start;
}

}  // namespace

std::optional<std::wstring> widePath(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::wstring wide;
  while (!path.empty()) {
    const std::size_t mark = path.find(kWideMark);
    if (mark != 0) {
      const std::optional<std::wstring> part = gbkToWide(path.substr(0, mark));
      if (!part) return std::nullopt;
      wide += *part;
      if (mark == std::string_view::npos) break;
      path.remove_prefix(mark);
    }
    const std::optional<wchar_t> unit = markedUnitAt(path, 0);
    if (!unit) return std::nullopt;
    wide += *unit;
    path.remove_prefix(kWideMarkLength);
  }
  return wide;
}

std::string hostNameOfWide(std::wstring_view wide) {
  if (std::optional<Text> gbk = wideToGbk(wide)) return *gbk;
  std::string name;
  for (const wchar_t unit : wide) {
    const std::optional<Text> gbk = wideToGbk(std::wstring_view(&unit, 1));
    if (gbk && !gbk->empty()) {
      name += *gbk;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    name += kWideMark;
    for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(static_cast<unsigned>(unit) >> shift) & 0xF];
  }
  return name;
}

std::string hostDirectoryOf(const std::string& path) {
  const std::size_t start = lastComponentAt(path);
  if (start == 0) return ".";
  // The root ("\" or "D:\") and "D:" (the current directory of drive D:)
  // keep their separator.
  if (start == 1 || (start <= 3 && path.size() >= 2 && path[1] == ':')) return path.substr(0, start);
  return path.substr(0, start - 1);
}

std::string hostPathIn(const std::string& directory, std::string_view name) {
  const bool separated = !directory.empty() && lastComponentAt(directory) == directory.size();
  return directory + (separated || directory.empty() ? "" : "\\") + std::string(name);
}

std::string hostBaseName(const std::string& path) { return path.substr(lastComponentAt(path)); }

std::string hostPath(std::string_view path) { return std::string(path); }

std::string hostNameOf(std::string_view name) { return std::string(name); }

std::vector<std::string> driveHostPlaces(std::string_view) { return {}; }

Text textNameOf(std::string_view hostName) {
  Text name;
  for (std::size_t i = 0; i < hostName.size();) {
    if (hostName[i] == kWideMark && markedUnitAt(hostName, i)) {
      name += '?';
      i += kWideMarkLength;
    } else {
      name += hostName[i++];
    }
  }
  return name;
}

std::string_view hostNamePrefix(std::string_view name, std::size_t most) {
  std::size_t cut = 0;
  while (cut < name.size()) {
    const std::size_t length = name[cut] == kWideMark && markedUnitAt(name, cut) ? kWideMarkLength
                                                                                 : nameCharLengthAt(name, cut);
    if (cut + length > most) break;
    cut += length;
  }
  return name.substr(0, cut);
}
