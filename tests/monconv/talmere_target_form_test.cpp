// Talmere leaves a monster equipment file that is already in the target
// engine's form ("[Info]" and no "[BaseInfo]") byte for byte as it is,
// without opening it for rewriting, and says so in its log; every other
// file is converted as before. A file in a Unicode encoding (a byte-order
// mark) is left as it is too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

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

TEST(TalmereTargetForm, FilesInTheTargetFormAreLeftAsTheyAreAndSaidSo) {
  // `after` is `before` for a file in the target form.
  const MonsterFileCase cases[] = {
      {"target.txt", targetFormFile, targetFormFile},
      {"lower.txt", "[info]\r\nDropItem=1\r\n", "[info]\r\nDropItem=1\r\n"},
      {"lf.txt", "; x\n[INFO]\nMagic=a\nDieDropItemRate=5\n", "; x\n[INFO]\nMagic=a\nDieDropItemRate=5\n"},
      {"both.txt", "[BaseInfo]\r\n[Info]\r\nDropItem=1\r\n", "[Info]\r\n[Info]\r\nDropUseItem=1\r\n"},
      {"source.txt", "[baseinfo]\r\nMagic=a\r\n", "[Info]\r\nUseSkill=a\r\n"},
      // "\xB0[" is one character: no "[Info]" begins there.
      {"second.txt", ";\xB0[Info]\r\nDropItem=1\r\n", ";\xB0[Info]\r\nDropUseItem=1\r\n"},
  };
  TempServer server;
  const Text shown = pressStartOver(server, cases);
  for (const MonsterFileCase& c : cases) {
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
  const Text shown = pressStartOnce(server);
  EXPECT_EQ(shown, expectedBanner(1) + expectedTargetFormLine("guard.txt") + expectedReport({.targetForm = 1}));
  EXPECT_EQ(readBytes(path), targetFormFile);
  EXPECT_EQ(std::filesystem::last_write_time(path), writtenAt);
  EXPECT_EQ(hostListingOrder(server).size(), 1u);  // no temporary file left
}

}  // namespace

namespace {

struct MarkCase {
  const char* what;
  std::string content;
  bool leftAlone;  // begins with a byte-order mark
};

// A file that begins with a UTF-8 or UTF-16 byte-order mark is not in the
// server's code page: read as GBK its "[" would not start a character, so
// a target-form file would have its drop keys merged and a source-form
// one its keys renamed under "[BaseInfo]". It is left as it was, said so
// and counted as failed; a file with only part of a mark converts.
TEST(TalmereCodePage, AFileWithAByteOrderMarkIsLeftAsItWas) {
  const MarkCase cases[] = {
      {"UTF-8, target form", "\xEF\xBB\xBF[Info]\r\nDropItem=1\r\nDropUseItem=0\r\n", true},
      {"UTF-8, source form", "\xEF\xBB\xBF[BaseInfo]\r\nDressName=x\r\n", true},
      {"UTF-16 little-endian", std::string("\xFF\xFE[\0B\0a\0s\0e\0]\0\r\0\n\0", 18), true},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0[\0B\0a\0s\0e\0]\0\r\0\n", 18), true},
      {"two bytes of the UTF-8 mark", "\xEF\xBB[BaseInfo]\r\nDressName=x\r\n", false},
  };
  for (const MarkCase& c : cases) {
    TempServer server;
    writeBytes(monsterFile(server, "marked.txt"), c.content);
    const Text shown = pressStartOnce(server);
    if (c.leftAlone) {
      EXPECT_EQ(readBytes(monsterFile(server, "marked.txt")), c.content) << c.what;
      EXPECT_EQ(shown, expectedBanner(1) + "marked.txt" + byteOrderMarkGbk + "\r\n" + expectedReport({.failed = 1}))
          << c.what;
      EXPECT_FALSE(pathExists(backupsFolder(server))) << c.what;
    } else {
      EXPECT_EQ(readBytes(monsterFile(server, "marked.txt")), "\xEF\xBB[Info]\r\nUseItems0=x\r\n") << c.what;
      EXPECT_NE(shown.find(expectedLogLine("marked.txt") + expectedReport({.converted = 1})), Text::npos) << c.what;
    }
  }
}

}  // namespace
