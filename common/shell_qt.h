// Program start on the desktop, with the Qt Widgets backend.
#pragma once

#include "common/shell.h"

// Makes the program file's directory the current directory, runs
// `program.setUp`, loads the start window and runs the event loop. Returns
// the exit code (0 after the last window is gone; endProgram exits the
// process itself).
int runProgramWithQt(int argc, char** argv, const ProgramDescription& program);
