// Running a program in the test process on the Win32 backend, so a test
// can drive the real windows with posted or sent messages. Library
// shell_win32_testing, which the programs do not link.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/shell/shell.h"

// Runs `program` as the Win32 backend does (setUp, start window, message
// loop) with `programDir` as the current directory, restored afterwards.
// Once the start window is shown, `whenShown` runs from the message loop.
// A message sent to a label that opens a modal window returns only when
// that window is gone, so post the messages meant for the modal window
// first (or from runWhenIdle). Gives the exit code: 0 after endProgram(0)
// or the last window closed; -1 when the program was still running after
// `timeoutMs` (then it is stopped without its exit routine).
int runProgramWithWin32ForTest(const std::string& programDir, const ProgramDescription& program,
                               const std::function<void()>& whenShown, int timeoutMs = 30000);

// Runs `action` from the message loop once the messages queued now have
// been handled (inside whatever modal wait is running then).
void runWhenIdle(std::function<void()> action);

// The window that shows `control` now, brought up to date with the model;
// nullptr when its window is not open or the control has no window (a
// database connection, a record set, a box placed outside the window).
HWND win32WindowOf(Control control);

// The top-level window of the open instance of `window`, or nullptr.
HWND win32WindowOf(const WindowDescription& window);
