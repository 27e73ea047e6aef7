// Kestrane's start: the suit file missing or empty ends the program with
// its message before the main window shows; otherwise the log box shows
// the number of suit lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"

namespace {

struct NoSuitsCase {
  const char* what;
  std::optional<std::string> suitFile;  // nullopt: no file at all
};

TEST(KestraneStart, WithoutSuitsShowsWhereItBelongsAndEnds) {
  const NoSuitsCase cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"first byte zero", std::string("\0a|b\r\n", 6)},
  };
  for (const NoSuitsCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    if (c.suitFile) server.writeSuitFile(*c.suitFile);
    const HeadlessRun run = runKestrane(server, {dismissMessage()});
    EXPECT_TRUE(run.ended) << c.what;
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(run.exitRoutineRuns, 1) << c.what;
    EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().missingSuitFile}) << c.what;
    EXPECT_TRUE(run.windowsShown.empty()) << c.what;
    EXPECT_FALSE(pathExists(server.setListPath())) << c.what;
  }
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += numbered("s", i) + "|x\r\n";
  return text;
}

struct BannerCase {
  const char* what;
  std::string suitFile;
  int suits;
};

TEST(KestraneStart, ShowsTheNumberOfSuitLines) {
  const BannerCase cases[] = {
      {"one line without CR LF", "a|b", 1},
      {"empty line between two", "a\r\n\r\nb\r\n", 3},
      {"two CR LF at the end", "a\r\nb\r\n\r\n", 3},
      {"LF alone separates nothing", "a\nb\nc\n", 1},
      {"a lone CR LF", "\r\n", 1},
      {"more than 500 lines", lines(612), 612},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    server.writeSuitFile(c.suitFile);
    Text shown;
    const HeadlessRun run =
        runKestrane(server, {inspect([&] { shown = getText(logBox); }), pressLabel(exitLabel)});
    EXPECT_EQ(shown, kestraneTexts().suitCountBanner + std::to_string(c.suits) +
                         kestraneTexts().waitingLine)
        << c.what;
    EXPECT_TRUE(run.ended) << c.what;
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(run.exitRoutineRuns, 1) << c.what;
    EXPECT_TRUE(run.messages.empty()) << c.what;
  }
}

TEST(KestraneStart, EscOnTheMainWindowEndsTheProgram) {
  KestraneServer server;
  server.writeSuitFile("a\r\n");
  const HeadlessRun run = runKestrane(server, {pressEsc(kestraneMainWindow)});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.exitRoutineRuns, 1);
}

}  // namespace
