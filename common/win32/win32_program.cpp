// Program start and the message loop on the Win32 backend: the program
// directory as the current directory, the start window and the loop until
// the program ends.
#include "common/shell/terminal_platform.h"
#include "common/win32/shell_win32.h"
#include "common/win32/win32_state.h"

// The program file's full path (its name gives an untitled window its
// title; its directory is the program directory).
std::wstring programFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool startWin32Program(const ProgramDescription& program) {
  setUpWin32Classes();
  dropStaleMessages();
  return startProgramOnViews(win32ViewBackend(), program);
}

int finishWin32Program() {
  ShellViews& shell = shellViews();
  if (!shellRun().ended) {
    while (!shell.ending && pumpOneMessage()) {
      if (shell.ending && shellRun().messageBoxesOpen > 0) dismissMessageBoxes();
    }
  }
  const int exitCode = finishProgramOnViews();
  dropStaleMessages();
  return exitCode;
}

int runProgramWithWin32(const ProgramDescription& program) {
  enterProgramDirectory();
  startWin32Program(program);
  return finishWin32Program();
}
