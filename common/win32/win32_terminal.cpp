// The terminal mode's system calls on Windows: the arguments from the
// process's command line, the program directory from the program file,
// text for the console the program was started from, and the console's
// Ctrl-C and close. The programs are GUI programs, which get no console
// of their own: the terminal mode attaches to its parent's console (or
// keeps the one it has), and writes to standard output and standard error
// where the parent handed them over (a redirection).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/shell/run_stop.h"

#include "common/shell/terminal_platform.h"
#include "common/win32/win32_state.h"

namespace {

std::string wideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

bool usable(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// Where the terminal mode's text goes, found on its first line.
struct Terminal {
  HANDLE output = nullptr;
  HANDLE error = nullptr;
  UINT codePage = CP_UTF8;  // of text that goes to a file or a pipe
};

// The handles the parent handed over, else its console's. Text that goes
// to a file or a pipe is in the console's code page, as a console
// program's, whether the program attached to its parent's console or had
// one already (AttachConsole then fails with ERROR_ACCESS_DENIED); a
// console that tells no code page (Wine's, for a program started by a
// console program with no terminal) has the OEM code page, which a console
// starts with. With no console (a parent that is no console program,
// ERROR_INVALID_HANDLE), in UTF-8.
Terminal openTerminal() {
  Terminal terminal{GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
  if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
    const UINT codePage = GetConsoleOutputCP();
    terminal.codePage = codePage != 0 ? codePage : GetOEMCP();
    if (!usable(terminal.output) || !usable(terminal.error)) {
      const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
      if (!usable(terminal.output)) terminal.output = console;
      if (!usable(terminal.error)) terminal.error = console;
    }
  }
  return terminal;
}

// The terminal, found on first use.
const Terminal& theTerminal() {
  static const Terminal terminal = openTerminal();
  return terminal;
}

// Signalled when the run has ended, for a close of the console to wait on.
HANDLE runEnded = nullptr;

// Ctrl-C and Ctrl-Break ask the run to stop; a close of the console (or
// the end of the session) does too, and then waits for the run to end,
// since the process is ended as soon as this returns.
BOOL WINAPI consoleControl(DWORD event) {
  requestRunStop();
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    // Windows ends the process some seconds after the close in any case.
    if (runEnded) WaitForSingleObject(runEnded, 4500);
  }
  return TRUE;
}

}  // namespace

std::vector<std::string> programArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (!arguments) return result;
  for (int i = 1; i < count; ++i) result.push_back(wideToUtf8(arguments[i]));
  LocalFree(arguments);
  return result;
}

bool enterProgramDirectory() {
  std::wstring path = programFilePath();
  if (path.empty()) return false;
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return false;
  path.resize(separator == 2 && path[1] == L':' ? separator + 1 : separator);
  return SetCurrentDirectoryW(path.c_str()) != 0;
}

bool enterDirectory(const std::string& path) {
  return !path.empty() && SetCurrentDirectoryW(utf8ToWide(path).c_str()) != 0;
}

std::string currentDirectoryPath() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, path.data());
  if (length == 0 || length >= size) return {};
  path.resize(length);
  return wideToUtf8(path);
}

char platformPathSeparator() { return '\\'; }

bool writeTerminal(TerminalStream stream, std::string_view utf8) {
  const Terminal& terminal = theTerminal();
  const HANDLE handle = stream == TerminalStream::Output ? terminal.output : terminal.error;
  if (!usable(handle)) return true;  // nothing to write to
  std::wstring wide;
  for (wchar_t unit : utf8ToWide(utf8)) {
    if (unit == L'\n') wide += L'\r';
    wide += unit;
  }
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
           written == wide.size();
  }
  const int size = WideCharToMultiByte(terminal.codePage, 0, wide.data(),
                                       static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(terminal.codePage, 0, wide.data(), static_cast<int>(wide.size()),
                      bytes.data(), size, nullptr, nullptr);
  DWORD written = 0;
  return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void catchStopRequests() {
  if (!runEnded) runEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The console is found (attached) first: its events reach the handler.
  theTerminal();
  SetConsoleCtrlHandler(consoleControl, TRUE);
}

void runEndedForStopRequests() {
  if (runEnded) SetEvent(runEnded);
}
