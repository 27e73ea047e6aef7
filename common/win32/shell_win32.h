// Program start on Windows, with the Win32 backend.
#pragma once

#include <windows.h>

#include "common/shell/shell.h"

// Makes the program file's directory the current directory, runs
// `program.setUp`, loads the start window and runs the message loop.
// Returns the exit code: 0 after the last window is gone, or the code
// given to endProgram, which unwinds every running handler back to here.
//   return runProgramWithWin32(talmereProgram);  // common/win32/win32_tool_window.cpp
int runProgramWithWin32(const ProgramDescription& program);
