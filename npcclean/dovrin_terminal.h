// What Dovrin's terminal mode drives (common/shell/terminal_run.h): its
// main window's log box and labels, the write of the list in a
// backup run or a check run, and whether the list was refused.
#pragma once

#include "common/shell/terminal_run.h"

TerminalView dovrinTerminal();
