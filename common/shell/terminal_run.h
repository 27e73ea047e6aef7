// The terminal mode of a program: a command line instead of the window.
// `--convert [MIR200]` does the start label's work with no window and no
// display, on the headless backend: the program's start-up, then its
// start label's work in a backup run, and what the log box and the
// messages show printed to standard output. `--check [MIR200]` does the
// same work in a check run: each file's line says what --convert would
// do, and nothing is written. `--help` and `--version` answer as usual. Kestrane's
// `--convert [MIR200] --picks FILE` writes the set list from the picks
// of FILE (read before MIR200 is entered), opening no picker.
// The log is printed as it grows; Ctrl-C (or a request to end the
// process), and a write to standard output that fails, stop the run after
// the file in hand (run_stop.h).
#pragma once

#include <string>
#include <vector>

#include "common/shell/shell.h"

// What the terminal mode drives of a tool's main window.
struct TerminalView {
  Control logBox;
  Control startLabel;
  Control exitLabel;
  // The start label's work, done at its press after the program's
  // start-up: in a check run (files.h) when `checkRun` (--check), else in
  // a backup run of the tool (--convert). True when it left a file failed
  // or refused.
  bool (*work)(bool checkRun);
  // The work can be a check run: --check is taken.
  bool checks = false;
  // A tool whose --convert needs `--picks FILE` (Kestrane): takes the
  // file's bytes and its name as given, before the program starts. Null:
  // no --picks.
  void (*takePicks)(std::string bytes, const std::string& name) = nullptr;
  // A tool with `--resume` (Kestrane): makes the window run that follows
  // go on from where an earlier one stopped. Null: no --resume.
  void (*chooseResume)() = nullptr;
  // The first of the entries the work needs in the server directory (the
  // current directory) that is not there, as a relative Windows path
  // (".\\Envir\\MonUseItems"); null when all are there. Asked before the
  // run: a directory that is no server's Mir200 is refused, nothing
  // created. May be null: nothing is looked for.
  const char* (*missingEntry)() = nullptr;
};

// True, after choosing it, when `arguments` ask for the window run with
// an option of `view` (`--resume`): the program then opens its window.
//   if (!arguments.empty() && !opensWindow(arguments, view)) return runCommandLine(...);
bool opensWindow(const std::vector<std::string>& arguments, const TerminalView* view);

// Runs the command line `arguments` (the program's arguments after its
// name, not empty) of the named `program` and gives the exit code: 0 when
// every file was converted or left as it was meant to be; 1 when one
// failed or was refused, the directory is no server's Mir200 (an entry
// the work needs is missing), another copy runs in the directory, or the
// run was stopped (Ctrl-C, standard output not writable); 2 for a
// usage error (an unknown option, no such directory), with the usage line
// on standard error. A tool without `view` (one whose work needs its
// window) answers --help and --version and says so to anything else.
//   runCommandLine({"--convert", "/srv/mir/Mir200"}, talmereNamed, &view, "1.0.0") == 0
int runCommandLine(const std::vector<std::string>& arguments, const ProgramDescription& program,
                   const TerminalView* view, const char* version);

// What a program started with no argument says when there is no display
// to open its window on: one line on standard error naming the terminal
// mode where the tool has one (`view`), that it needs a display where it
// has none. Gives the exit code 2.
//   if (!desktopAvailable()) return refuseWithoutDisplay(program, &view);
int refuseWithoutDisplay(const ProgramDescription& program, const TerminalView* view);
