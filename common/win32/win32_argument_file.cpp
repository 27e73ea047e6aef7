// A file named on the command line, read whole on Windows: its path is
// UTF-8 from the command line, opened through the wide-character call,
// relative to the directory the program was started in.
#include <windows.h>

#include <string>

#include "common/shell/terminal_platform.h"

bool readArgumentFile(const std::string& path, std::string* bytes) {
  if (path.empty()) return false;
  const int size = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (size <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), size);
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char piece[64 * 1024];
  bool read = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, piece, sizeof piece, &got, nullptr)) {
      read = false;
      break;
    }
    if (got == 0) break;
    bytes->append(piece, got);
  }
  CloseHandle(file);
  return read;
}
