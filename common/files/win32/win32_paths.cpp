// The host paths of Windows: the programs' GBK paths as they are (the
// mapping of host_paths.h is the identity), taken apart at backslashes,
// slashes and a drive's colon found at character boundaries, and turned
// into wide paths for the system's calls.
#include "common/files/win32/win32_paths.h"

#include "common/files/file_system.h"
#include "common/files/host_paths.h"
#include "common/text/gbk_chars.h"
#include "common/text/gbk_wide.h"

namespace {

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
  return gbkToWide(path);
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

Text textNameOf(std::string_view hostName) { return Text(hostName); }

bool isDirectoryPath(std::string_view path) {
  FileInfo info;
  return fileSystem().statPath(std::string(path).c_str(), true, &info) == FileResult::Done &&
         info.kind == FileKind::Directory;
}
