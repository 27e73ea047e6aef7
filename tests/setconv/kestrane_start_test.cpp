// Kestrane's start: a suit file that is missing, empty, or would be misread
// (a zero byte, a CR LF hidden behind a lone lead byte, lines ended by LF
// or CR alone, a set list, no "|" at all) ends the program
// with its message before the main window shows, and nothing is written;
// otherwise the log box shows the number of suit lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"

namespace {

// A line of 31 fields: `name`, then thirty values "1".
std::string suitSizedLine(const std::string& name) {
  std::string line = name;
  for (int i = 0; i < 30; ++i) line += "|1";
  return line;
}

struct RefusedCase {
  const char* what;
  std::optional<std::string> suitFile;  // nullopt: no file at all
  Text KestraneTexts::*message;
};

TEST(KestraneStart, ASuitFileThatCanNotBeConvertedEndsTheProgramWithItsMessage) {
  const RefusedCase cases[] = {
      {"missing", std::nullopt, &KestraneTexts::missingSuitFile},
      {"empty", std::string(), &KestraneTexts::missingSuitFile},
      {"first byte zero", std::string("\0a|b\r\n", 6), &KestraneTexts::missingSuitFile},
      // Read up to the zero byte, the file would lose every suit after it.
      {"zero byte in the second suit", std::string("a|1\r\nb\0|2\r\nc|3\r\n", 16),
       &KestraneTexts::suitFileZeroByte},
      {"zero byte at the end", std::string("a|1\r\n\0", 6), &KestraneTexts::suitFileZeroByte},
      // The lead byte takes the CR as its second byte: two suits would
      // merge, with a CR LF inside one set-list line.
      {"lone lead byte before CR LF", "a|1\x81\r\nb|2\r\nc|3\r\n",
       &KestraneTexts::suitFileLeadByte},
      {"lone lead byte before the last CR LF", "a|1\r\nb|\xCC\xD7\xC0\r\n",
       &KestraneTexts::suitFileLeadByte},
      {"lone lead byte before the only CR LF", "a|1\x81\r\n", &KestraneTexts::suitFileLeadByte},
      // Split at CR LF, each would be one suit with line ends inside its
      // set-list line.
      {"lines ended by LF alone", "a|1\nb|2\n", &KestraneTexts::suitFileLineEnds},
      {"lines ended by CR alone", "a|1\rb|2\r", &KestraneTexts::suitFileLineEnds},
      {"two suit lines split at LF, no line end at the end",
       suitSizedLine("a") + "\n" + suitSizedLine("b"), &KestraneTexts::suitFileLineEnds},
      {"a set list", "1\t0\t" + gbk("雷霆") + "\t" + gbk("屠龙") + "|\t0|0 0|0\t\r\n",
       &KestraneTexts::suitFileSetList},
      {"a set list with LF line ends", "1\t0\tname\t|\t0|0\t\n2\t0\tother\t|\t0|0\t\n",
       &KestraneTexts::suitFileSetList},
      {"a set list without a \"|\" in its first line", "1\ta\tb\r\n2\tc|d\r\n",
       &KestraneTexts::suitFileSetList},
      {"no \"|\" in any line", "a\r\n\r\nb=c\r\n", &KestraneTexts::suitFileNoFields},
      // The "|" is the second byte of a double-byte character.
      {"only a \"|\" that is half a character", "a\x81|b\r\n", &KestraneTexts::suitFileNoFields},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    if (c.suitFile) server.writeSuitFile(*c.suitFile);
    writeBytes(server.setListPath(), "old\r\n");
    const HeadlessRun run = runKestrane(server, {dismissMessage()});
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.exitRoutineRuns, 1);
    EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().*c.message});
    EXPECT_TRUE(run.windowsShown.empty());
    EXPECT_EQ(server.setList(), "old\r\n");
  }
}

// A named pipe at the suit file's path reads as unreadable at once (no
// wait for a writer): the message for a suit file that is not there.
TEST(KestraneStart, ANamedPipeAsTheSuitFileGetsTheMissingFileMessage) {
  KestraneServer server;
  ASSERT_EQ(mkfifo(server.server.path("Envir/UserData/套装.txt").c_str(), 0644), 0);
  const HeadlessRun run = runKestrane(server, {dismissMessage()});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().missingSuitFile});
  EXPECT_TRUE(run.windowsShown.empty());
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
      {"empty line between two", "a|\r\n\r\nb\r\n", 3},
      {"two CR LF at the end", "a|\r\nb\r\n\r\n", 3},
      {"LF alone separates nothing", "a|\nb\nc", 1},
      {"one suit-sized line among short ones split at LF", suitSizedLine("a") + "\nb|c", 1},
      {"LF and CR alone inside the fields of a CR LF file", "a|x\ny\r\nb|z\rw\r\n", 2},
      {"a lead byte before a lone LF takes it", "a|\x81\nb\r\nc", 2},
      {"a whole character before CR LF", "a|\xCC\xD7\r\nb\r\n", 2},
      {"a lone CR LF after a suit", "a|\r\n", 1},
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
  server.writeSuitFile("a|1\r\n");
  const HeadlessRun run = runKestrane(server, {pressEsc(kestraneMainWindow)});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.exitRoutineRuns, 1);
}

}  // namespace
