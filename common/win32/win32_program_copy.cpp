// One copy of a tool per program directory, on Windows. The claim is a
// LockFileEx lock on one byte of the claim file (program_copy.h), the same
// byte a Linux copy locks with fcntl: under wine the two meet. The file is
// made hidden, with an access list that lets only its owner open it (wine
// gives such a file the mode 0600), and opened as itself, not through a
// reparse point. A first copy that takes calls also has a message-only
// window titled after the tool and a hash of the current directory's full
// path (long names, letter case folded, so every spelling of the
// directory names the same window); a later copy finds it, lets the first
// copy take the foreground, and posts it the call to come to the front.
// The lock and the window go with the process.
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "common/shell/program_copy.h"
#include "common/win32/win32_state.h"

namespace {

constexpr wchar_t kCopyClass[] = L"ServerDataToolsCopy";
constexpr UINT kComeToFrontMessage = WM_APP + 1;

// The current directory as the system spells it in full, without a
// trailing separator (except a drive's root), upper-case.
std::wstring normalisedDirectory() {
  std::wstring directory(GetCurrentDirectoryW(0, nullptr), L'\0');
  directory.resize(GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data()));
  std::wstring longName(GetLongPathNameW(directory.c_str(), nullptr, 0), L'\0');
  if (!longName.empty()) {
    longName.resize(GetLongPathNameW(directory.c_str(), longName.data(),
                                     static_cast<DWORD>(longName.size())));
    if (!longName.empty()) directory = longName;
  }
  while (directory.size() > 3 && (directory.back() == L'\\' || directory.back() == L'/'))
    directory.pop_back();
  if (!directory.empty()) CharUpperBuffW(directory.data(), static_cast<DWORD>(directory.size()));
  return directory;
}

// The title of the window that takes the calls of `tool`'s claim on the
// current directory, e.g. "Local\ServerDataTools.Dovrin.5be0c1f2a9d3e471"
// (FNV-1a of the path).
std::wstring copyName(const char* tool) {
  uint64_t hash = 14695981039346656037ull;
  for (wchar_t unit : normalisedDirectory()) {
    hash ^= static_cast<uint16_t>(unit);
    hash *= 1099511628211ull;
  }
  wchar_t hex[17];
  std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(hash));
  std::wstring name = L"Local\\ServerDataTools.";
  for (const char* c = tool; *c; ++c) name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return name + L"." + hex;
}

LRESULT CALLBACK copyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kComeToFrontMessage) {
    bringProgramToFront();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The message-only window that later copies call, titled `name`.
HWND makeCopyWindow(const std::wstring& name) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSW copyClass{};
  copyClass.lpfnWndProc = copyWindowProc;
  copyClass.hInstance = module;
  copyClass.lpszClassName = kCopyClass;
  RegisterClassW(&copyClass);
  return CreateWindowExW(0, kCopyClass, name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module,
                         nullptr);
}

// Opens (or makes) the claim file of `tool` in the current directory,
// readable and writable by its owner alone; INVALID_HANDLE_VALUE when it
// can not be, or when the name is a folder or a reparse point.
HANDLE openClaimFile(const char* tool) {
  // The access list: one entry, the process's user may read and write.
  HANDLE token = nullptr;
  std::vector<unsigned char> user;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
    CloseHandle(token);
  }
  SECURITY_DESCRIPTOR descriptor;
  SECURITY_ATTRIBUTES attributes{.nLength = sizeof attributes, .lpSecurityDescriptor = nullptr,
                                 .bInheritHandle = FALSE};
  alignas(DWORD) unsigned char aclBytes[256];
  auto* acl = reinterpret_cast<ACL*>(aclBytes);
  if (!user.empty()) {
    PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    if (InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) &&
        AddAccessAllowedAce(acl, ACL_REVISION, FILE_GENERIC_READ | FILE_GENERIC_WRITE, sid) &&
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE))
      attributes.lpSecurityDescriptor = &descriptor;
  }
  const std::string name = claimFileName(tool);
  const std::wstring path = L".\\" + std::wstring(name.begin(), name.end());
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &attributes,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls) {
  const HANDLE file = openClaimFile(tool);
  if (file == INVALID_HANDLE_VALUE) return {.result = ClaimResult::NotMade};
  // The window exists before the claim, so whoever finds the claim taken
  // finds its holder's window.
  const HWND window = calls == CopyCalls::Answered ? makeCopyWindow(copyName(tool)) : nullptr;
  OVERLAPPED range{};
  range.Offset = static_cast<DWORD>(kClaimLockOffset & 0xffffffffu);
  range.OffsetHigh = static_cast<DWORD>(kClaimLockOffset >> 32);
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                  static_cast<DWORD>(kClaimLockLength), 0, &range)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (window) DestroyWindow(window);
    return {.result = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? ClaimResult::HeldByAnother
                                                                                  : ClaimResult::NotMade};
  }
  // Held until the process ends: the file stays open. What a Linux holder
  // before it wrote there (where it took calls) goes.
  SetEndOfFile(file);
  return {.result = ClaimResult::Held};
}

bool callFirstCopy(const char* tool) {
  // A claim without its window is held by a program that is no copy, or
  // by a copy in the terminal mode.
  const HWND first = FindWindowExW(HWND_MESSAGE, nullptr, kCopyClass, copyName(tool).c_str());
  if (!first) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(first, &process);
  if (process) AllowSetForegroundWindow(process);
  return PostMessageW(first, kComeToFrontMessage, 0, 0) != 0;
}
