// Dovrin as a program for the shell's program start.
#pragma once

#include "common/shell/shell.h"

// Set-up makes the state and registers its release as the exit routine;
// the start window is the main window.
//   runProgramWithQt(argc, argv, dovrinProgram);
extern const ProgramDescription dovrinProgram;
