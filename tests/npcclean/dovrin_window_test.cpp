// Dovrin's main window as an operator meets it: the banner, the hidden
// output buffer box, the start label pressed once or twice, and leaving by
// the exit label or Esc without writing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"

namespace {

// "您当前NPC总数为：" CR LF "等待处理..." CR LF in GBK.
const std::string kBanner =
    "\xC4\xFA\xB5\xB1\xC7\xB0\x4E\x50\x43\xD7\xDC\xCA\xFD\xCE\xAA\xA3\xBA\r\n"
    "\xB5\xC8\xB4\xFD\xB4\xA6\xC0\xED...\r\n";

const std::string kList = "a b c\r\n\r\n1 2 3 4 5 6 7 8 9\r\n";

struct Screen {
  Text title, log, buffer;
};

void lookAtScreen(Screen& seen) {
  seen = {getText(titleLabel), getText(logBox), getText(outputBufferBox)};
}

TEST(DovrinWindow, ShowsTheBannerAloneAndHoldsTheConvertedList) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  Screen seen;
  runDovrin(server, {inspect([&] { lookAtScreen(seen); }), pressEsc(dovrinMainWindow)});
  EXPECT_EQ(seen.title, "Dovrin");
  EXPECT_EQ(seen.log, kBanner);
  EXPECT_TRUE(matchesWithLetters(seen.buffer, "a\tb\tc\t\r\n" + expectedMarkerLine() +
                                                  "1\t2\t3\t4\t5\t6\t7\t8\t\r\n"));
}

// A list of three megabytes, with
// many lines and GBK characters, converted whole.
TEST(DovrinWindow, LongListIsConvertedWhole) {
  std::string list, expected;
  for (int i = 0; list.size() < (3u << 20); ++i) {
    const std::string number = std::to_string(i);
    list += "\xC9\xCC" + number + " |\t" + number + "\r\n";
    expected += "\xC9\xCC" + number + "\t" + number + "\t\r\n";
    if (i % 1000 == 0) {
      list += "\r\n";
      expected += expectedMarkerLine();
    }
  }
  TempServer server;
  EXPECT_TRUE(matchesWithLetters(convertWithDovrin(server, list), expected));
}

TEST(DovrinWindow, MissingListGivesTheBannerAndAnEmptyBuffer) {
  TempServer server;
  Screen seen;
  runDovrin(server,
            {inspect([&] { lookAtScreen(seen); }), pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  EXPECT_EQ(seen.log, kBanner);
  EXPECT_EQ(seen.buffer, "");
  // The start label then leaves an empty list, created where it was missing.
  EXPECT_TRUE(pathExists(merchantListPath(server)));
  EXPECT_EQ(readBytes(merchantListPath(server)), "");
}

TEST(DovrinWindow, StartPressedTwiceWritesTheSameFile) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  std::string afterFirst;
  runDovrin(server,
            {pressLabel(startLabel),
             inspect([&] { afterFirst = readBytes(merchantListPath(server)); }),
             pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  EXPECT_NE(afterFirst, kList);
  EXPECT_EQ(readBytes(merchantListPath(server)), afterFirst);
}

struct LeavingCase {
  const char* name;
  Action leave;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class LeavingTest : public testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingTest, EndsWithExitCodeZeroAndLeavesTheListUntouched) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  const HeadlessRun run = runDovrin(server, {GetParam().leave});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.exitRoutineRuns, 1);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(readBytes(merchantListPath(server)), kList);
}

INSTANTIATE_TEST_SUITE_P(DovrinWindow, LeavingTest,
                         testing::Values(LeavingCase{"ExitLabel", pressLabel(exitLabel)},
                                         LeavingCase{"Esc", pressEsc(dovrinMainWindow)}),
                         [](const testing::TestParamInfo<LeavingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DovrinWindow, ProgramRunsAgainInTheSameProcess) {
  // The state is made afresh for every run: a refused list in one run
  // does not stop the next run from writing.
  TempServer refused;
  writeBytes(merchantListPath(refused), std::string("a\0b", 3));
  const HeadlessRun first =
      runDovrin(refused, {pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  EXPECT_EQ(first.messages.size(), 1u);

  TempServer accepted;
  EXPECT_EQ(convertWithDovrin(accepted, "a b\r\n"), "a\tb\t\r\n");
}

}  // namespace
