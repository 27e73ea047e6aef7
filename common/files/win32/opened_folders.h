// The folders on the way to a path inside the current directory (the
// server directory) on Windows, each opened as itself (not what a reparse
// point on the way leads to) and held without sharing its deletion, so
// that it can be neither renamed nor replaced while a call passes it; a
// reparse point (a symbolic link, a junction) on the way is refused. A
// path with a drive letter or from the root (drive D:'s item table) is
// used as it is. While kept (keep, the call table's keepFolders), the
// folders stay held for the next call that passes them: a batch opens each
// once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace openedFolders {

// Holds every folder on the way to the GBK path `path` for the lifetime of
// this object (kept ones for longer); `withLast`: the last component too,
// which must be a folder as well (a listing's).
class HeldWay {
 public:
  explicit HeldWay(const char* path, bool withLast = false);
  ~HeldWay();
  HeldWay(const HeldWay&) = delete;
  HeldWay& operator=(const HeldWay&) = delete;
  // False when a folder on the way is missing, no folder, or a reparse
  // point; error() is the Win32 error code.
  bool ok() const { return error_ == ERROR_SUCCESS; }
  DWORD error() const { return error_; }

 private:
  std::vector<HANDLE> owned_;  // held for this call only
  DWORD error_ = ERROR_SUCCESS;
};

// Keeps folders held from now on (true) until as many releases (false);
// the last release lets them go.
void keep(bool keepThem);

// Lets go of the held folder `path` and every folder under it, so that it
// can be removed or renamed.
void forget(const char* path);

}  // namespace openedFolders
