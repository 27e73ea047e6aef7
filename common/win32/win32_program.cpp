// Program start and the message loop on the Win32 backend: the program
// directory as the current directory, the start window and the loop until
// the program ends.
#include <string>

#include "common/win32/shell_win32.h"
#include "common/win32/win32_state.h"

namespace {

// Makes the directory of the program file the current directory.
void enterProgramDirectory() {
  std::wstring path = programFilePath();
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return;
  path.resize(separator == 2 && path[1] == L':' ? separator + 1 : separator);
  SetCurrentDirectoryW(path.c_str());
}

}  // namespace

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
