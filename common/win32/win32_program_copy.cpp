// One copy of a tool per program directory, on Windows. The claim is a
// named mutex of the session, named after the tool and a hash of the
// current directory's full path (long names, letter case folded, so every
// spelling of the directory names the same claim; a mutex name takes no
// backslash after "Local\"). A first copy that takes calls also has a
// message-only window with that name as its title; a later copy finds it,
// lets the first copy take the foreground, and posts it the call to come
// to the front. The mutex and the window go with the process.
#include <cstdint>
#include <cwchar>
#include <string>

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

// The name of `tool`'s claim on the current directory, e.g.
// "Local\ServerDataTools.Dovrin.5be0c1f2a9d3e471" (FNV-1a of the path).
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

}  // namespace

CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls) {
  const std::wstring name = copyName(tool);
  // The window exists before the claim, so whoever finds the claim taken
  // finds its holder's window.
  const HWND window = calls == CopyCalls::Answered ? makeCopyWindow(name) : nullptr;
  const HANDLE claim = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  // A claim that exists but is not ours to open (a copy run as
  // administrator) is taken all the same.
  if ((claim && error == ERROR_ALREADY_EXISTS) || (!claim && error == ERROR_ACCESS_DENIED)) {
    if (claim) CloseHandle(claim);
    if (window) DestroyWindow(window);
    return {.held = false};
  }
  return {.held = true};  // the claim is held until the process ends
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
