// The steps of a program run on the Qt backend, shared by the shipped
// programs' start (runProgramWithQt) and the in-process test runs
// (shell_qt_testing). Only the Qt backend's files include this.
#pragma once

#include "common/shell/shell.h"

// The application's settings for the tools: the program keeps running
// when its last window closes until the shell ends it, a Chinese font,
// Qt's own texts in Chinese.
void configureQtApplication();

// Program start on the Qt backend up to the event loop: a clean shell,
// the backend installed, the program's set-up
// and its start window. True when the program is still running.
bool startQtProgram(const ProgramDescription& program);

// Runs the program's event loop (unless the program has ended already),
// then lets go of every window and of the backend, so the next run
// starts clean. Gives the exit code.
//   startQtProgram(program); return finishQtProgram();
int finishQtProgram();
