// Kestrane on Windows refusing what it can not convert, without an item
// table written by pxlib: suit files that would be misread end the program
// with their message at start-up, and a missing item table is named at the
// start label before any picker, as is a backups folder that is a file.
// Nothing is written either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/support/play.h"
#include "tests/support/server_dir.h"

namespace {

const char kSuitFile[] = "Envir/UserData/\xE5\xA5\x97\xE8\xA3\x85.txt";  // 套装.txt in UTF-8

struct SuitRefusal {
  const char* what;
  std::string suitFile;
  Text KestraneTexts::*message;
};

TEST(KestraneWin32, ASuitFileThatWouldBeMisreadIsRefusedAtStartUp) {
  const SuitRefusal cases[] = {
      {"lines ended by LF alone", "a|1\nb|2\n", &KestraneTexts::suitFileLineEnds},
      {"a set list", "1\ta\tb\t|\t0|0\r\n", &KestraneTexts::suitFileSetList},
      {"no \"|\" in any line", "a\r\nb\r\n", &KestraneTexts::suitFileNoFields},
  };
  for (const SuitRefusal& c : cases) {
    SCOPED_TRACE(c.what);
    TempServer server;
    writeBytes(server.path(kSuitFile), c.suitFile);
    writeBytes(server.path("Envir/GroupItemList.txt"), "old\r\n");
    const HeadlessRun run = play(server.mir200, kestraneProgram, {dismissMessage()});
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().*c.message});
    EXPECT_EQ(readBytes(server.path("Envir/GroupItemList.txt")), "old\r\n");
  }
}

TEST(KestraneWin32, AMissingItemTableIsNamedBeforeAnyPicker) {
  if (std::filesystem::exists("D:\\Mirserver\\Mud2\\DB\\StdItems.DB")) {
    GTEST_SKIP() << "this machine has an item table on drive D:";
  }
  TempServer server;
  writeBytes(server.path(kSuitFile), "one|1\r\n");
  writeBytes(server.path("Envir/GroupItemList.txt"), "old\r\n");
  const HeadlessRun run = play(server.mir200, kestraneProgram,
                               {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().itemTableMissing});
  for (const std::string& shown : run.windowsShown) EXPECT_NE(shown, itemPickerWindow.name);
  EXPECT_EQ(readBytes(server.path("Envir/GroupItemList.txt")), "old\r\n");
}

TEST(KestraneWin32, ABackupsFolderThatIsAFileIsRefusedBeforeAnyPicker) {
  TempServer server;
  writeBytes(server.path(kSuitFile), "one|1\r\n");
  writeBytes(server.path("Envir/GroupItemList.txt"), "old\r\n");
  writeBytes(server.path("\xE8\xBD\xAC\xE6\x8D\xA2\xE5\xA4\x87\xE4\xBB\xBD"), "x");  // 转换备份 in UTF-8
  const HeadlessRun run = play(server.mir200, kestraneProgram,
                               {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_TRUE(run.messages[0].starts_with(kestraneTexts().backupNotMadeHead)) << run.messages[0];
  EXPECT_TRUE(run.messages[0].ends_with(kestraneTexts().backupNotMadeTail)) << run.messages[0];
  for (const std::string& shown : run.windowsShown) EXPECT_NE(shown, itemPickerWindow.name);
  EXPECT_EQ(readBytes(server.path("Envir/GroupItemList.txt")), "old\r\n");
}

}  // namespace
