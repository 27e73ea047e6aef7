// A listed file name is only a name: Talmere converts the file of that
// one name in its directory, whatever the name holds (a backslash is a
// character of a Linux name), and two names with the same GBK text are
// each converted and logged under a text of their own. No other file is
// touched. (Linux names; Windows names hold no backslash.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";

Text runOnce(const TempServer& server) {
  const Text shown = pressStartOnce(server);
  return shown;
}

struct BystanderCase {
  const char* what;
  std::string listed;     // the host name in MonUseItems
  std::string bystander;  // a file that a path split at the backslash would reach
};

TEST(TalmereNames, ANameWithABackslashIsOneNameAndNoOtherFileIsTouched) {
  const BystanderCase cases[] = {
      {"up to Envir", "..\\Merchant.txt", "../Merchant.txt"},
      {"into a folder beside it", "x\\y.txt", "x/y.txt"},
  };
  for (const BystanderCase& c : cases) {
    TempServer server;
    std::filesystem::create_directories(monsterFile(server, "x"));
    writeBytes(monsterFile(server, c.listed), sourceFile);
    writeBytes(monsterFile(server, c.bystander), sourceFile);
    const Text shown = runOnce(server);
    EXPECT_EQ(readBytes(monsterFile(server, c.bystander)), sourceFile) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, c.listed)), targetFile) << c.what;
    EXPECT_NE(shown.find(expectedLogLine(c.listed)), Text::npos) << c.what;
  }
}

TEST(TalmereNames, TwoNamesWithTheSameGbkTextAreEachConvertedUnderTheirOwnText) {
  TempServer server;
  const std::string utf8 = "\xE4\xBD\xA0.txt";  // 你.txt
  const std::string raw = "\xC4\xE3.txt";        // the same name's GBK bytes, as a raw name
  writeBytes(monsterFile(server, utf8), sourceFile);
  writeBytes(monsterFile(server, raw), sourceFile + "Magic=z\r\n");
  const Text shown = runOnce(server);
  EXPECT_EQ(readBytes(monsterFile(server, utf8)), targetFile);
  EXPECT_EQ(readBytes(monsterFile(server, raw)), targetFile + "UseSkill=z\r\n");
  // The first listed keeps the text, the second is told apart.
  const std::vector<std::string> order = hostListingOrder(server);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(shown.find(expectedLogLine("\xC4\xE3.txt")), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine("\xC4\xE3~2.txt")), Text::npos);
}

TEST(TalmereNames, ANameOfTheLongestLengthIsConverted) {
  TempServer server;
  const std::string name = std::string(251, 'm') + ".txt";  // 255 bytes
  writeBytes(monsterFile(server, name), sourceFile);
  const Text shown = runOnce(server);
  EXPECT_EQ(readBytes(monsterFile(server, name)), targetFile);
  ASSERT_EQ(backupRuns(server).size(), 1u);
  EXPECT_EQ(shown, expectedBanner(1) + expectedLogLine(name) + expectedReport({.converted = 1}) + expectedBackupLine(backupRuns(server)[0]));
  EXPECT_EQ(hostListingOrder(server).size(), 1u);  // no temporary file left
}

}  // namespace
