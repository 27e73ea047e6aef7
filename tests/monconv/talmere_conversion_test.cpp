// Talmere's conversion, program-level: every listed monster equipment file
// rewritten in place with the keyword renames, one log line per file in
// listing order, on every press of the start label.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

// A monster equipment file as the source engine writes it.
const std::string sourceFile =
    "[BaseInfo]\r\n"
    "Name=\xD7\xE6\xC2\xEA\xCE\xC0\xCA\xBF\r\n"
    "DressName=\xB2\xBC\xD2\xC2(\xC4\xD0)\r\n"
    "WeaponName=\xC4\xBE\xBD\xA3\r\n"
    "ArmRingLName=\r\nArmRingRName=\r\nRingLName=\r\nRingRName=\r\n"
    "Magic=\xBB\xF0\xC7\xF2\xCA\xF5\r\n"
    "DropItem=1\r\n";

// Expected bytes of sourceFile after the run: the same lines in the same order, with only the
// section name and the keywords replaced. The Name line, the GBK values and the empty values stay
// byte for byte.
const std::string targetFile =
    "[Info]\r\n"
    "Name=\xD7\xE6\xC2\xEA\xCE\xC0\xCA\xBF\r\n"
    "UseItems0=\xB2\xBC\xD2\xC2(\xC4\xD0)\r\n"
    "UseItems1=\xC4\xBE\xBD\xA3\r\n"
    "UseItems5=\r\nUseItems6=\r\nUseItems7=\r\nUseItems8=\r\n"
    "UseSkill=\xBB\xF0\xC7\xF2\xCA\xF5\r\n"
    "DropUseItem=1\r\n";

// The second press finds the files converted, now in the target form, and
// logs each of them as such.
TEST(TalmereConversion, LogsEveryFileInListingOrderOnEveryPress) {
  TempServer server;
  for (const char* name : {"c.txt", "a.txt", "b.txt"}) writeBytes(monsterFile(server, name), sourceFile);
  Text afterOne;
  Text afterTwo;
  runTalmere(server, {pressStart(), readLogBox(&afterOne), pressStart(), readLogBox(&afterTwo),
                      pressEsc(talmereMainWindow)});
  Text lines;
  Text secondLines;
  for (const std::string& name : hostListingOrder(server)) {
    lines += expectedLogLine(name);
    secondLines += expectedTargetFormLine(name);
  }
  // The first press replaced the files and tells where their old content
  // lies; the second found them in the target form and replaced none.
  ASSERT_EQ(backupRuns(server).size(), 1u);
  EXPECT_EQ(afterOne,
            expectedBanner(3) + lines + expectedReport({.converted = 3}) + expectedBackupLine(backupRuns(server)[0]));
  EXPECT_EQ(afterTwo, afterOne + secondLines + expectedReport({.targetForm = 3}));
}

TEST(TalmereConversion, RewritesEachFileWithTheKeywordRenames) {
  const MonsterFileCase cases[] = {
      {"source.txt", sourceFile, targetFile},
      {"armrings.txt", "ARMRINGLNAME=a\r\nARMRINGRNAME=b\r\n", "UseItems5=a\r\nUseItems6=b\r\n"},
      {"longer.txt", "MagicList=1\r\nDropItemRate=2\r\n", "UseSkillList=1\r\nDropUseItemRate=2\r\n"},
      {"mixed.txt", "[baseinfo]\r\nRingLName=x\r\n", "[Info]\r\nUseItems7=x\r\n"},
      {"slots.txt",
       "helmetname necklacename righthandname bujukname BeltName bootsNAME CharmName",
       "UseItems4 UseItems3 UseItems2 UseItems9 UseItems10 UseItems11 UseItems12"},
      {"plain.txt", "Name=\xD7\xE6\xC2\xEA\r\n; no keyword\n\r\n", "Name=\xD7\xE6\xC2\xEA\r\n; no keyword\n\r\n"},
      {"empty.txt", "", ""},
  };
  TempServer server;
  const Text shown = pressStartOver(server, cases);
  for (const MonsterFileCase& c : cases) {
    EXPECT_EQ(readBytes(monsterFile(server, c.name)), c.after) << c.name;
    // A file with none of the keywords needs nothing: it has a line of its own.
    const Text line = c.before == c.after ? expectedUnchangedLine(c.name) : expectedLogLine(c.name);
    EXPECT_NE(shown.find(line), Text::npos) << c.name;
  }
  EXPECT_TRUE(shown.ends_with(expectedReport({.converted = 5, .unchanged = 2}) +
                              expectedBackupLine(backupRuns(server).at(0))))
      << shown;
}

TEST(TalmereConversion, ConvertingTwiceEqualsConvertingOnce) {
  TempServer server;
  // The added tail joins keywords without separators. By the renames above it becomes
  // UseItems5UseSkillDropUseItemDropUseItem, in which a second pass must find nothing more to
  // rename.
  writeBytes(monsterFile(server, "a.txt"), sourceFile + "ARMRINGLNAMEmagicDropItemDROPITEM\r\n");
  std::string afterOne;
  // The inspect step reads the file between the two presses, so afterOne holds the result of the
  // first conversion alone.
  runTalmere(server, {pressStart(), inspect([&] { afterOne = readBytes(monsterFile(server, "a.txt")); }),
                      pressStart(), pressEsc(talmereMainWindow)});
  EXPECT_NE(afterOne, sourceFile);
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), afterOne);
  // A fresh start converts the converted file again, still to the same bytes.
  runTalmere(server, {pressStart(), pressEsc(talmereMainWindow)});
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), afterOne);
}

TEST(TalmereConversion, ReachesHiddenUpperCaseAndChineseNamesButNoDirectory) {
  TempServer server;
  const std::string chineseHost = "\xE7\xA5\x96\xE7\x8E\x9B\xE5\x8D\xAB\xE5\xA3\xAB.txt";  // 祖玛卫士.txt
  const Text chineseGbk = "\xD7\xE6\xC2\xEA\xCE\xC0\xCA\xBF.txt";
  for (const std::string& name : {std::string(".hidden.txt"), std::string("UPPER.TXT"), chineseHost}) {
    writeBytes(monsterFile(server, name), sourceFile);
  }
  writeBytes(monsterFile(server, "other.ini"), sourceFile);
  writeBytes(monsterFile(server, "folder.txt/inner.txt"), sourceFile);
  const Text shown = pressStartOnce(server);

  EXPECT_EQ(shown.substr(0, expectedBanner(3).size()), expectedBanner(3));
  for (const std::string& name : {std::string(".hidden.txt"), std::string("UPPER.TXT"), chineseHost}) {
    EXPECT_EQ(readBytes(monsterFile(server, name)), targetFile) << name;
  }
  EXPECT_NE(shown.find(expectedLogLine(".hidden.txt")), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine("UPPER.TXT")), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine(chineseGbk)), Text::npos);
  EXPECT_EQ(shown.find("folder"), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "other.ini")), sourceFile);
  EXPECT_EQ(readBytes(monsterFile(server, "folder.txt/inner.txt")), sourceFile);
}

TEST(TalmereConversion, FilesAddedAfterStartUpAreNotSeen) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), sourceFile);
  Text shown;
  runTalmere(server, {inspect([&] { writeBytes(monsterFile(server, "late.txt"), sourceFile); }),
                      pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  ASSERT_EQ(backupRuns(server).size(), 1u);
  EXPECT_EQ(shown, expectedBanner(1) + expectedLogLine("a.txt") + expectedReport({.converted = 1}) + expectedBackupLine(backupRuns(server)[0]));
  EXPECT_EQ(readBytes(monsterFile(server, "late.txt")), sourceFile);
}

}  // namespace
