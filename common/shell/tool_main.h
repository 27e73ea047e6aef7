// What a tool's main() hands the shell: its name, its program (set-up and
// main window) and what its terminal mode drives. runTool then opens the
// window, or, given arguments, runs the command line (terminal_run.h); on
// Linux with no display it gives a hint at the terminal mode. The program
// is named, so one copy of it runs per program directory.
#pragma once

#include "common/shell/shell.h"
#include "common/shell/terminal_run.h"

struct Tool {
  const char* name;                   // "Talmere"
  const ProgramDescription& program;  // its set-up and main window (tool and logBox are filled in)
  TerminalView (*terminal)();         // what --convert drives; null: --help and --version only
};

// The program's run and its exit code. `argc` and `argv` as main() has
// them; on Windows the command line is read as the process's wide text.
//   int main(int argc, char** argv) { return runTool(argc, argv, {"Talmere", talmereProgram, talmereTerminal}); }
int runTool(int argc, char** argv, const Tool& tool);

// The window run of `program`, on the platform's backend (common/qt,
// common/win32): Linux with no display answers with
// refuseWithoutDisplay(program, view).
int openToolWindow(int argc, char** argv, const ProgramDescription& program, const TerminalView* view);
