// Kestrane as a program the shell can start: its set-up and start window.
#pragma once

#include "common/shell/shell.h"

// Set-up makes a fresh program state and registers its release as the
// exit routine; the start window is the main window.
//   runProgramWithQt(argc, argv, kestraneProgram)
extern const ProgramDescription kestraneProgram;
