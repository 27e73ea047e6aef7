// GBK paths to wide paths on Windows; the host path mapping of
// host_paths.h is the identity there, since the programs' paths are
// native.
#include "common/files/win32/win32_paths.h"

#include "common/files/host_paths.h"
#include "common/files/win32/win32_file_system.h"
#include "common/text/gbk_wide.h"

std::optional<std::wstring> widePath(const Text& path) {
  if (path.empty()) return std::nullopt;
  return gbkToWide(path);
}

std::wstring directoryOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    // "D:name" lies in the current directory of drive D:.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring(L".");
  }
  if (separator == 0 || (separator == 2 && path[1] == L':')) return path.substr(0, separator + 1);
  return path.substr(0, separator);
}

std::string hostPath(std::string_view path) { return std::string(path); }

std::string hostNameOf(std::string_view name) { return std::string(name); }

Text textNameOf(std::string_view hostName) { return Text(hostName); }

bool isDirectoryPath(std::string_view path) {
  const std::optional<std::wstring> wide = widePath(Text(path));
  if (!wide) return false;
  const DWORD attributes = win32FileSystem().getFileAttributes(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
