// Windows paths to host paths on Linux: backslash components, letter case
// found on disk, GBK names to UTF-8 host names, drive letters via Wine's
// dosdevices or /mnt; and taking apart host paths with "/".
#include "common/files/host_paths.h"

#include <cstdlib>

#include "common/files/file_system.h"
#include "common/text/gbk.h"
#include "common/text/gbk_chars.h"

namespace {

bool exists(const std::string& hostPath) {
  FileInfo info;
  return fileCalls().statPath(hostPath.c_str(), false, &info) == FileResult::Done;
}

// The host name of an entry of `directory` equal to the GBK `name` without
// regard to ASCII case, the first in listing order; empty when none is.
std::string findIgnoringCase(const std::string& directory, std::string_view name) {
  FileHandle listing = kNoFile;
  if (fileCalls().openListing(directory.empty() ? "." : directory.c_str(), &listing) != FileResult::Done) {
    return {};
  }
  std::string entry;
  FileKind kind;
  while (fileCalls().nextEntry(listing, &entry, &kind)) {
    if (sameNameIgnoringCase(textNameOf(entry), name)) {
      fileCalls().closeListing(listing);
      return entry;
    }
  }
  fileCalls().closeListing(listing);
  return {};
}

// The Wine prefix's entry for the drive `letter` (lower case),
// "<prefix>/dosdevices/<letter>:": $WINEPREFIX, else ~/.wine; empty when
// neither is set.
std::string wineDrive(char letter) {
  std::string prefix;
  if (const char* wine = std::getenv("WINEPREFIX"); wine != nullptr && *wine != '\0') {
    prefix = wine;
  } else if (const char* home = std::getenv("HOME"); home != nullptr) {
    prefix = std::string(home) + "/.wine";
  }
  return prefix.empty() ? prefix : prefix + "/dosdevices/" + letter + ":";
}

// Where the drive `letter` (lower case) lies on the host: the Wine
// prefix's dosdevices entry when it exists, else /mnt/<letter>.
std::string driveRoot(char letter) {
  const std::string device = wineDrive(letter);
  if (!device.empty() && isHostDirectory(device)) return device;
  return std::string("/mnt/") + letter;
}

}  // namespace

std::string hostNameOf(std::string_view name) {
  std::optional<std::string> utf8 = gbkToUtf8(name);
  return utf8 ? *utf8 : std::string(name);
}

Text textNameOf(std::string_view hostName) {
  std::optional<Text> gbk = utf8ToGbk(hostName);
  return gbk ? *gbk : Text(hostName);
}

std::string hostPath(std::string_view path) {
  std::string result;  // the host path so far; empty: the current directory
  if (path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0])) {
    result = driveRoot(lowerAscii(path[0]));
    path.remove_prefix(2);
  } else if (!path.empty() && path[0] == '\\') {
    result = "/";
  }
  bool resolving = true;  // false once a component is missing on disk
  for (std::string_view component : splitAtViews(path, "\\")) {
    if (component.empty()) continue;
    std::string name = hostNameOf(component);
    std::string prefix = result.empty() || result.back() == '/' ? result : result + "/";
    if (resolving && component != "." && component != ".." && !exists(prefix + name)) {
      std::string onDisk = findIgnoringCase(result, component);
      if (onDisk.empty()) {
        resolving = false;
      } else {
        name = onDisk;
      }
    }
    result = prefix + name;
  }
  return result.empty() ? std::string(".") : result;
}

std::string hostDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string hostPathIn(const std::string& directory, std::string_view name) {
  const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  return prefix + std::string(name);
}

std::string hostBaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string_view hostNamePrefix(std::string_view name, std::size_t most) {
  if (name.size() <= most) return name;
  std::size_t cut = most;
  // A UTF-8 continuation byte (10xxxxxx) does not start a character.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::vector<std::string> driveHostPlaces(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || !isAsciiLetter(path[0])) return {};
  const char letter = lowerAscii(path[0]);
  std::string rest;
  for (std::string_view component : splitAtViews(path.substr(2), "\\")) {
    if (component.empty()) continue;
    rest += '/';
    rest += hostNameOf(component);
  }
  std::vector<std::string> places;
  if (const std::string device = wineDrive(letter); !device.empty()) places.push_back(device + rest);
  places.push_back(std::string("/mnt/") + letter + rest);
  return places;
}
