// Talmere's start and end: the banner with the number of monster
// equipment files, the GBK bytes of its texts, and leaving by the exit
// label or Esc without touching a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/pinned_texts.h"

namespace {

// Compares the program's texts with the pinned GBK bytes, then runs the program headless and
// checks its log box, its exit and the files it leaves. The runs build their expected logs from
// the same pinned constants, so a wrong constant shows up in the table as well as in the logs.
// Each run has a temporary server of its own, filled before the program starts.
TEST(TalmereTexts, AreTheGbkBytesOfTheProgramsTexts) {
  // Four entries have no closing CR LF: countBanner, blockedLine, backupFailedLine and linksPart.
  // The number of files follows countBanner directly, and the CR LF that opens waitingLines ends
  // that line.
  const PinnedText<TalmereTexts> pinnedTexts[] = {
      {"countBanner", &TalmereTexts::countBanner, countBannerGbk},
      {"waitingLines", &TalmereTexts::waitingLines, "\r\n" + waitingGbk + "\r\n"},
      {"convertedLine", &TalmereTexts::convertedLine, convertedGbk + "\r\n"},
      {"targetFormLine", &TalmereTexts::targetFormLine, targetFormGbk + "\r\n"},
      {"changedLine", &TalmereTexts::changedLine, changedGbk + "\r\n"},
      {"linkLine", &TalmereTexts::linkLine, linkGbk + "\r\n"},
      {"blockedLine", &TalmereTexts::blockedLine, blockedGbk},
      {"notReadableLine", &TalmereTexts::notReadableLine, failedGbk + notReadableGbk + "\r\n"},
      {"tooLargeLine", &TalmereTexts::tooLargeLine, failedGbk + tooLargeGbk + "\r\n"},
      {"zeroByteLine", &TalmereTexts::zeroByteLine, failedGbk + zeroByteGbk + "\r\n"},
      {"readOnlyLine", &TalmereTexts::readOnlyLine, failedGbk + readOnlyGbk + "\r\n"},
      {"heldLine", &TalmereTexts::heldLine, failedGbk + heldGbk + "\r\n"},
      {"notRegularLine", &TalmereTexts::notRegularLine, failedGbk + notRegularGbk + "\r\n"},
      {"writeFailedLine", &TalmereTexts::writeFailedLine, failedGbk + writeFailedGbk + "\r\n"},
      {"backupFailedLine", &TalmereTexts::backupFailedLine, failedGbk + backupFailedGbk},
      {"byteOrderMarkLine", &TalmereTexts::byteOrderMarkLine, byteOrderMarkGbk + "\r\n"},
      {"wouldConvertLine", &TalmereTexts::wouldConvertLine, wouldConvertGbk + "\r\n"},
      {"reportLine", &TalmereTexts::reportLine, reportGbk + "\r\n"},
      {"checkReportLine", &TalmereTexts::checkReportLine, checkReportGbk + "\r\n"},
      {"linksPart", &TalmereTexts::linksPart, linksGbk},
  };
  expectPinnedTexts(talmereTexts(), pinnedTexts);
}

struct BannerCase {
  const char* what;
  int files;
  // False deletes MonUseItems before the run; a missing directory must show the same banner as an
  // empty one, with the number 0.
  bool directoryExists;
};

TEST(TalmereStart, ShowsTheNumberOfMonsterFiles) {
  const BannerCase cases[] = {
      {"no directory", 0, false},
      {"empty directory", 0, true},
      {"one file", 1, true},
      {"twelve files", 12, true},
  };
  for (const BannerCase& c : cases) {
    // A shared server would stay without MonUseItems after the first case.
    TempServer server;
    if (!c.directoryExists) std::filesystem::remove_all(server.envir + "/MonUseItems");
    for (int i = 0; i < c.files; ++i) {
      writeBytes(monsterFile(server, std::to_string(i) + ".txt"), "[BaseInfo]\r\n");
    }
    Text shown;
    const HeadlessRun run = runTalmere(server, {readLogBox(&shown), pressEsc(talmereMainWindow)});
    EXPECT_EQ(shown, expectedBanner(c.files)) << c.what;
    // Just one window, even when the directory is missing.
    EXPECT_EQ(run.windowsShown.size(), 1u) << c.what;
  }
}

TEST(TalmereStart, WithoutFilesTheStartLabelAddsOnlyItsReport) {
  TempServer server;
  const Text shown = pressStartOnce(server);
  // With `{}` the five numbers are 0 and the optional parts are absent, `left` being -1. The whole
  // box is compared, so one extra line fails the test.
  EXPECT_EQ(shown, expectedBanner(0) + expectedReport({}));
}

struct LeaveCase {
  const char* what;
  Action leave;
};

TEST(TalmereStart, LeavingBeforeStartTouchesNoFile) {
  const LeaveCase cases[] = {
      {"exit label", pressLabel(exitLabel)},
      {"Esc", pressEsc(talmereMainWindow)},
  };
  // A press would rewrite this content, since "[BaseInfo]", Magic and DressName are all converted;
  // unchanged bytes therefore show that no conversion ran.
  const std::string content = "[BaseInfo]\r\nMagic=1\r\nDressName=x\r\n";
  for (const LeaveCase& c : cases) {
    TempServer server;
    writeBytes(monsterFile(server, "a.txt"), content);
    writeBytes(monsterFile(server, "b.txt"), "");
    // Taken after the write and before the run, so that rewriting the file with the same bytes
    // could show as well.
    const auto before = std::filesystem::last_write_time(monsterFile(server, "a.txt"));
    // Leaving is the script's only action, so the start label is never pressed.
    const HeadlessRun run = runTalmere(server, {c.leave});
    EXPECT_TRUE(run.ended) << c.what;
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(run.exitRoutineRuns, 1) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), content) << c.what;
    EXPECT_EQ(std::filesystem::last_write_time(monsterFile(server, "a.txt")), before) << c.what;
    // Still a.txt and b.txt alone: no ".txt" file was added or removed.
    EXPECT_EQ(hostListingOrder(server).size(), 2u) << c.what;
  }
}

}  // namespace
