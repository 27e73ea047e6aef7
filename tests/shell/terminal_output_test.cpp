// TerminalOutput: the first text written at once, later ones gathered
// until a tenth of a second has passed or a flush, a failed write that
// stops the run and ends the writing. The clock is the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shell/run_stop.h"
#include "common/shell/terminal_output.h"

namespace {

using Clock = TerminalOutput::Clock;

Clock::time_point testNow;
Clock::time_point now() { return testNow; }

struct TerminalOutputTest : testing::Test {
  void SetUp() override {
    testNow = Clock::time_point{} + std::chrono::hours(1);
    clearRunStop();
  }
  void TearDown() override { clearRunStop(); }

  std::vector<std::string> writes;
  bool writable = true;
  TerminalOutput output{[this](std::string_view text) {
                          writes.emplace_back(text);
                          return writable;
                        },
                        now};
};

struct Step {
  int afterMs;           // the clock moves on by this much, then
  const char* text;      // this is added (nullptr: a flush)
  const char* expected;  // what is written by that step; "" for nothing
};

TEST_F(TerminalOutputTest, GathersTextUntilATenthOfASecondHasPassedOrAFlush) {
  const Step steps[] = {
      {0, "banner\n", "banner\n"},  // the first text at once
      {10, "a\n", ""},
      {50, "b\n", ""},
      {39, "c\n", ""},              // 99 ms after the last write
      {1, "d\n", "a\nb\nc\nd\n"},   // 100 ms: all that waits, in one write
      {5, "e\n", ""},
      {0, nullptr, "e\n"},          // a flush writes at once
      {0, nullptr, ""},             // nothing waits: no write
      {500, "f\n", "f\n"},
  };
  std::size_t seen = 0;
  for (const Step& step : steps) {
    testNow += std::chrono::milliseconds(step.afterMs);
    step.text ? output.add(step.text) : output.flush();
    const std::string written = writes.size() > seen ? writes.back() : "";
    EXPECT_EQ(written, step.expected) << (step.text ? step.text : "(flush)");
    EXPECT_LE(writes.size(), seen + 1) << "one write per step at most";
    seen = writes.size();
  }
  EXPECT_FALSE(output.failed());
  EXPECT_FALSE(runStopRequested());
}

TEST_F(TerminalOutputTest, AFailedWriteStopsTheRunAndEndsTheWriting) {
  output.add("banner\n");
  writable = false;
  testNow += std::chrono::seconds(1);
  output.add("a\n");
  EXPECT_TRUE(output.failed());
  EXPECT_TRUE(runStopRequested());
  testNow += std::chrono::seconds(1);
  output.add("b\n");
  output.flush();
  EXPECT_EQ(writes, (std::vector<std::string>{"banner\n", "a\n"}));
}

}  // namespace
