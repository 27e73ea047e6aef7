// Programs that draw their windows into PNG files instead of waiting for
// an operator, for a person to look at them (scripts/screenshots, and
// scripts/run without a display). Library shell_qt_screenshots, linked
// only by the <Tool>_screenshots programs and tests, never by a shipped
// program.
#pragma once

#include "common/shell/shell.h"

// main() of a <Tool>_screenshots program, `<program> DIR [LABEL]`: runs
// `program` on the Qt backend as the tool does (its own directory the
// current one) and writes each window, once shown, to DIR as
// <name>-main.png (the start window), <name>-picker.png (a window opened
// modally) or <name>-message.png (a message box, then dismissed). After
// the start window the program ends, unless LABEL names a label of the
// start window: that label is pressed once and the program ends after
// the next window (or message box) has been written. Gives the program's
// exit code (2 without DIR).
//   int main(int argc, char** argv) {
//     return screenshotProgramMain(argc, argv, "Dovrin", dovrinProgram); }
int screenshotProgramMain(int argc, char** argv, const char* name,
                          const ProgramDescription& program);
