// What Kestrane's terminal mode drives (common/shell/terminal_run.h): its
// main window's log box and labels, the picks of --picks FILE taken in
// place of the pickers, whether the set list was saved with a pick for
// every suit, and --resume.
#pragma once

#include "common/shell/terminal_run.h"

TerminalView kestraneTerminal();
