// What Talmere's terminal mode drives (common/shell/terminal_run.h): its
// main window's log box and labels, the conversion of the listed
// files in a backup run or a check run, and whether a file was not
// converted.
#pragma once

#include "common/shell/terminal_run.h"

TerminalView talmereTerminal();
