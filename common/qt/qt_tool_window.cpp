// A tool's window run on Linux: on the Qt Widgets backend, or, with no
// display to open it on, a hint at the terminal mode.
#include "common/qt/shell_qt.h"
#include "common/shell/tool_main.h"

int openToolWindow(int argc, char** argv, const ProgramDescription& program, const TerminalView* view) {
  if (!desktopAvailable()) return refuseWithoutDisplay(program, view);
  return runProgramWithQt(argc, argv, program);
}
