// The Windows step of putting a rewritten file in place: the temporary
// file goes over the target with ReplaceFileW, which keeps what the target
// carried besides its bytes (its security descriptor, object identifier,
// creation time and attributes) in the one call; only where ReplaceFileW
// refuses, a move and hand copies of those. The Win32 calls it makes are
// entries of the call table (file_system.h), so tests can see the calls
// and make them fail.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The attributes a replaced file keeps (FileInfo::permissions on Windows).
inline constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What a file carries besides its bytes that a rewrite keeps.
struct KeptIdentity {
  DWORD attributes = 0;
  FILETIME created{};
  std::vector<BYTE> access;  // self-relative security descriptor (its DACL) where the file
                             // has an access list of its own; empty: none to give
};

// True for the errors of ReplaceFileW after which the move finishes the
// replacement: the file system has no such call (ERROR_INVALID_FUNCTION,
// ERROR_NOT_SUPPORTED, ERROR_INVALID_PARAMETER), it may not read or give
// the target's security (ERROR_ACCESS_DENIED), the target could not be
// removed and both names stand (ERROR_UNABLE_TO_REMOVE_REPLACED), or the
// target is gone and the new file still has its own name
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT, _2). Where the target exists, any
// other error (a sharing violation: another program holds it or the new
// file; ERROR_FILE_NOT_FOUND: the new file is gone) fails the replacement.
bool moveFinishesReplacement(DWORD error);

// Puts the file `from`, which nobody holds open (ReplaceFileW opens it
// without sharing), in the place of `to` through the call table's
// replaceFileW, moveFileW, readIdentity and writeIdentity, both made full paths
// first (wine refuses a bare relative name such as "a.txt"): ReplaceFileW.
// Where it refuses (moveFinishesReplacement) or the target does not exist
// (a new file, which may be held open), MoveFileExW over the target, and
// then the old target's identity, where there was one, given to the new
// file by hand.
// True when `to` now has `from`'s bytes.
//   replaceWithFile(L".\\Envir\\.Merchant.txt.tmp", L".\\Envir\\Merchant.txt")
bool replaceWithFile(const std::wstring& from, const std::wstring& to);
