// Sparse files for tests: truncate on POSIX; on Windows the file is marked
// sparse where the file system can, then its end is moved past the data.
#include "tests/support/sparse_file.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>

#include <filesystem>

bool makeSparse(const std::string& path, std::uint64_t size) {
  const std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Without the mark NTFS would allocate the whole size; wine on a Unix
  // file system moves the end with ftruncate, sparse either way.
  DWORD returned = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool done = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return done;
}
#else
#include <unistd.h>

bool makeSparse(const std::string& path, std::uint64_t size) {
  return truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}
#endif
