// Program start and the message loop on the Win32 backend: the program
// directory as the current directory, the start window and the loop until
// the program ends.
#include <string>

#include "common/win32/shell_win32.h"
#include "common/win32/shell_win32_testing.h"
#include "common/win32/win32_state.h"

namespace {

// Makes the directory of the program file the current directory.
void enterProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return;
  path.resize(separator == 2 && path[1] == L':' ? separator + 1 : separator);
  SetCurrentDirectoryW(path.c_str());
}

void CALLBACK timedOut(HWND, UINT, UINT_PTR, DWORD) {
  if (!win32Shell().ending) endRun(-1);
}

}  // namespace

void dismissMessageBoxes();

int runWin32Program(const ProgramDescription& program, const std::function<void()>& whenShown,
                    int timeoutMs) {
  setUpWin32Classes();
  dropAllViews();
  resetShell();
  installWin32Backend();
  Win32Shell& shell = win32Shell();
  try {
    startProgram(program);
  } catch (const ProgramEnded&) {
  }
  UINT_PTR timer = 0;
  if (!shellRun().ended) {
    if (whenShown) runWhenIdle(whenShown);
    if (timeoutMs > 0) timer = SetTimer(shell.messages, 1, static_cast<UINT>(timeoutMs), timedOut);
    while (!shell.ending && pumpOneMessage()) {
      if (shell.ending && shellRun().messageBoxesOpen > 0) dismissMessageBoxes();
    }
  }
  if (timer) KillTimer(shell.messages, timer);
  const int exitCode = shellRun().ended ? shellRun().exitCode : 0;
  dropAllViews();
  resetShell();
  setShellBackend(ShellBackend{});
  return exitCode;
}

int runProgramWithWin32(const ProgramDescription& program) {
  enterProgramDirectory();
  return runWin32Program(program, {}, 0);
}
