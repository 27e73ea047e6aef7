// The Windows step of putting a rewritten file in place: the temporary
// file goes over the target, and the target keeps what it carried besides
// its bytes (its security descriptor, creation time and attributes). The
// Win32 calls it makes are passed in, so tests can see the calls and make
// them fail.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What a file carries besides its bytes that a rewrite keeps.
struct KeptIdentity {
  DWORD attributes = 0;
  FILETIME created{};
  std::vector<BYTE> access;  // self-relative security descriptor (its DACL) where the file
                             // has an access list of its own; empty: none to give
};

struct ReplaceCalls {
  decltype(&ReplaceFileW) replaceFile;
  decltype(&MoveFileExW) moveFile;
  // The identity of the file at a full path; false when there is none.
  bool (*readIdentity)(const wchar_t* path, KeptIdentity* identity);
  // Gives the file at a full path `identity`'s attributes (those a rewrite
  // keeps), creation time and access; false when a part did not take.
  bool (*writeIdentity)(const wchar_t* path, const KeptIdentity& identity);
};

// The real calls.
ReplaceCalls systemReplaceCalls();

// Puts the file `from` in the place of `to` with `calls`, both made full paths first
// (wine refuses a bare relative name such as "a.txt"): ReplaceFileW, which
// keeps the target's identity; where it fails (the target does not exist
// yet, or the new file is still held open, as a rewrite holds it),
// MoveFileExW over the target. Then the old target's identity is given to
// the new one, for what either call dropped (wine's ReplaceFileW drops the
// hidden attribute, a move drops it all). True when `to` now has `from`'s
// bytes.
//   replaceWithFile(systemReplaceCalls(), L".\\Envir\\.Merchant.txt.tmp", L".\\Envir\\Merchant.txt")
bool replaceWithFile(const ReplaceCalls& calls, const std::wstring& from, const std::wstring& to);
