// What Talmere's terminal mode drives (common/shell/terminal_run.h): its
// main window's log box and labels, whether a file was not converted,
// and the check run.
#pragma once

#include "common/shell/terminal_run.h"

TerminalView talmereTerminal();
