// A monster file that the conversion gives back byte for byte (none of the
// keywords: a drop list, an empty file) needs nothing: Talmere neither
// replaces nor backs it up, logs " 无需改动" for it and counts it apart
// from the converted files and those in the target form, in a conversion
// and in a check run alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "monconv/talmere_terminal.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

const std::string kSource = "[BaseInfo]\r\nDropItem=1\r\n";

// Files with none of the keywords, and one that converts.
const MonsterFileCase cases[] = {
    {"drops.txt", "\xD7\xE6\xC2\xEA 1/10\r\n\xB2\xBC\xD2\xC2 1/20\r\n", "\xD7\xE6\xC2\xEA 1/10\r\n\xB2\xBC\xD2\xC2 1/20\r\n"},
    {"empty.txt", "", ""},
    {"target_keys_only.txt", "UseItems0=a\r\nDropUseItem=0\r\n", "UseItems0=a\r\nDropUseItem=0\r\n"},
    {"source.txt", kSource, "[Info]\r\nDropUseItem=1\r\n"},
};

TEST(TalmereUnchanged, AFileWithNoneOfTheKeywordsIsCountedApartAndNotBackedUp) {
  TempServer server;
  const Text shown = pressStartOver(server, cases);
  for (const MonsterFileCase& c : cases) {
    EXPECT_EQ(readBytes(monsterFile(server, c.name)), c.after) << c.name;
    const bool unchanged = c.before == c.after;
    EXPECT_NE(shown.find(unchanged ? expectedUnchangedLine(c.name) : expectedLogLine(c.name)), Text::npos)
        << c.name;
    EXPECT_EQ(shown.find(c.name + (unchanged ? convertedGbk : unchangedGbk)), Text::npos) << c.name;
  }
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(pathExists(backupOf(server, runs[0], "Envir/MonUseItems/source.txt")));
  for (const char* name : {"drops.txt", "empty.txt", "target_keys_only.txt"})
    EXPECT_FALSE(pathExists(backupOf(server, runs[0], std::string("Envir/MonUseItems/") + name)))
        << name;
  EXPECT_TRUE(shown.ends_with(expectedReport({.converted = 1, .unchanged = 3}) + expectedBackupLine(runs[0])))
      << shown;
}

// Not opened for rewriting: a read-only one is no failure, and a press
// with nothing to replace makes no backup folder.
TEST(TalmereUnchanged, AReadOnlyFileThatNeedsNothingIsNoFailure) {
  TempServer server;
  const std::string path = monsterFile(server, "drops.txt");
  writeBytes(path, cases[0].before);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  const auto writtenAt = std::filesystem::last_write_time(path);
  const Text shown = pressStartOnce(server);
  EXPECT_EQ(shown, expectedBanner(1) + expectedUnchangedLine("drops.txt") + expectedReport({.unchanged = 1}));
  EXPECT_EQ(std::filesystem::last_write_time(path), writtenAt);
  EXPECT_TRUE(backupRuns(server).empty());
  EXPECT_EQ(hostListingOrder(server).size(), 1u);  // no temporary file left
}

TEST(TalmereUnchanged, ACheckRunForeseesIt) {
  TempServer server;
  for (const MonsterFileCase& c : cases) writeBytes(monsterFile(server, c.name), c.before);
  Text shown;
  runTalmere(server, {pressLabelFor(startLabel, [] { talmereTerminal().work(true); }), readLogBox(&shown),
                      pressEsc(talmereMainWindow)});
  EXPECT_NE(shown.find(expectedUnchangedLine("drops.txt")), Text::npos);
  EXPECT_NE(shown.find("source.txt" + wouldConvertGbk + "\r\n"), Text::npos);
  EXPECT_TRUE(shown.ends_with(expectedReport({.converted = 1, .unchanged = 3}, true))) << shown;
  EXPECT_EQ(readBytes(monsterFile(server, "source.txt")), kSource);
}

}  // namespace
