// Runs a program headless with a script and fails the current test when
// the run reports a failure (a script that ran out while the program
// waited, an action on a window or control that is not there).
#pragma once

#include <string>
#include <vector>

#include "tests/support/headless_script.h"

// runHeadless(dir, program, script), plus ADD_FAILURE() with the run's
// failure text when it has one. The result is returned either way.
//   HeadlessRun run = play(server.mir200, talmereProgram,
//                          {pressLabel({&mainWindow, "标签3"}), pressEsc(mainWindow)});
//   EXPECT_EQ(run.exitCode, 0);
HeadlessRun play(const std::string& programDir, const ProgramDescription& program,
                 std::vector<Action> script);
