// A tool's window run on Windows: on the Win32 backend.
#include "common/shell/tool_main.h"
#include "common/win32/shell_win32.h"

int openToolWindow(int, char**, const ProgramDescription& program, const TerminalView*) {
  return runProgramWithWin32(program);
}
