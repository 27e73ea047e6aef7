// play: a headless run that reports its failure to GoogleTest.
#include "tests/support/play.h"

#include <gtest/gtest.h>

#include <utility>

HeadlessRun play(const std::string& programDir, const ProgramDescription& program,
                 std::vector<Action> script) {
  HeadlessRun run = runHeadless(programDir, program, std::move(script));
  if (!run.failure.empty()) ADD_FAILURE() << "headless run: " << run.failure;
  return run;
}
