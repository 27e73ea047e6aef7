// What Talmere's terminal mode drives (common/shell/terminal_run.h): its
// main window's log box and labels, and whether a file was not converted.
#pragma once

#include "common/shell/terminal_run.h"

TerminalView talmereTerminal();
