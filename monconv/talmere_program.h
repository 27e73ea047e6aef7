// Talmere, the humanoid-monster converter, as a program for the shell's
// backends.
#pragma once

#include "common/shell/shell.h"

// Set-up (empty monster file list, exit routine) and the main window.
//   runProgramWithQt(argc, argv, talmereProgram)
extern const ProgramDescription talmereProgram;
