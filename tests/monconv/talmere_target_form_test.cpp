// Talmere leaves a monster equipment file that is already in the target
// engine's form ("[Info]" and no "[BaseInfo]") byte for byte as it is,
// without opening it for rewriting, and says so in its log; every other
// file is converted as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"

namespace {

// A file in the target engine's shape: GBK comments, and the drop keys of
// the body beside those of the worn items ("是否掉背包装备" and so on).
const std::string targetFormFile =
    "[Info]\r\n"
    "\r\n"
    ";\xD6\xB0\xD2\xB5\r\n"
    "Job=2\r\n"
    "UseSkill=\xBB\xF0\xC7\xF2\xCA\xF5,\r\n"
    ";\xCA\xC7\xB7\xF1\xB5\xF4\xB1\xB3\xB0\xFC\r\n"
    "DropItem=0\r\n"
    "DieDropItemRate=10\r\n"
    "DropUseItem=0\r\n"
    "DieDropUseItemRate=10\r\n"
    "UseItems0=\xB2\xBC\xD2\xC2(\xC4\xD0)\r\n";

struct FormCase {
  const char* name;
  std::string before;
  std::string after;  // what a conversion leaves; == before for a target-form file
};

TEST(TalmereTargetForm, FilesInTheTargetFormAreLeftAsTheyAreAndSaidSo) {
  const FormCase cases[] = {
      {"target.txt", targetFormFile, targetFormFile},
      {"lower.txt", "[info]\r\nDropItem=1\r\n", "[info]\r\nDropItem=1\r\n"},
      {"lf.txt", "; x\n[INFO]\nMagic=a\nDieDropItemRate=5\n", "; x\n[INFO]\nMagic=a\nDieDropItemRate=5\n"},
      {"both.txt", "[BaseInfo]\r\n[Info]\r\nDropItem=1\r\n", "[Info]\r\n[Info]\r\nDropUseItem=1\r\n"},
      {"source.txt", "[baseinfo]\r\nMagic=a\r\n", "[Info]\r\nUseSkill=a\r\n"},
      // "\xB0[" is one character: no "[Info]" begins there.
      {"second.txt", ";\xB0[Info]\r\nDropItem=1\r\n", ";\xB0[Info]\r\nDropUseItem=1\r\n"},
  };
  TempServer server;
  for (const FormCase& c : cases) writeBytes(monsterFile(server, c.name), c.before);
  Text shown;
  runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  for (const FormCase& c : cases) {
    const bool targetForm = c.before == c.after;
    EXPECT_EQ(readBytes(monsterFile(server, c.name)), c.after) << c.name;
    const Text line = targetForm ? expectedTargetFormLine(c.name) : expectedLogLine(c.name);
    EXPECT_NE(shown.find(line), Text::npos) << c.name;
    EXPECT_EQ(shown.find(c.name + failedGbk), Text::npos) << c.name;
  }
  EXPECT_EQ(shown.substr(0, expectedBanner(6).size()), expectedBanner(6));
}

TEST(TalmereTargetForm, AReadOnlyFileInTheTargetFormIsNotOpenedForRewriting) {
  TempServer server;
  const std::string path = monsterFile(server, "guard.txt");
  writeBytes(path, targetFormFile);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  const auto writtenAt = std::filesystem::last_write_time(path);
  Text shown;
  runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  EXPECT_EQ(shown, expectedBanner(1) + expectedTargetFormLine("guard.txt") + expectedReport({.targetForm = 1}));
  EXPECT_EQ(readBytes(path), targetFormFile);
  EXPECT_EQ(std::filesystem::last_write_time(path), writtenAt);
  EXPECT_EQ(hostListingOrder(server).size(), 1u);  // no temporary file left
}

}  // namespace
