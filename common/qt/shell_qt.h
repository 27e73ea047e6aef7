// Program start on the desktop, with the Qt Widgets backend.
#pragma once

#include "common/shell/shell.h"

// Makes the program file's directory the current directory, runs
// `program.setUp`, loads the start window and runs the event loop. Returns
// the exit code: 0 after the last window is gone, or the code given to
// endProgram, which unwinds every running handler back to here (no
// handler runs after it) so main can return it.
//   int main(int argc, char** argv) { return runProgramWithQt(argc, argv, talmereProgram); }
int runProgramWithQt(int argc, char** argv, const ProgramDescription& program);

// Whether Qt has a display to open windows on: a platform named in
// QT_QPA_PLATFORM (offscreen, for one), or an X or Wayland display in the
// environment (DISPLAY, WAYLAND_DISPLAY). Without one Qt would abort.
bool desktopAvailable();
