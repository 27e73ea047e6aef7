// Talmere on Windows over temporary files that earlier runs left beside
// the monster files: one that no program holds (its run was killed) is
// removed and the file converted; one that another program holds open
// makes that file fail, named in its log line, with its bytes and the
// other program's file kept.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

const std::string kSource = "[BaseInfo]\r\nDressName=a\r\n";
const std::string kConverted = "[Info]\r\nUseItems0=a\r\n";

TEST(TalmereStaleTempWin32, RemovesWhatAKilledRunLeftAndRespectsWhatIsHeld) {
  TempServer server;
  for (const char* name : {"a.txt", "b.txt", "held.txt"}) writeBytes(monsterFile(server, name), kSource);
  writeBytes(monsterFile(server, ".a.txt.tmp"), "half of a killed run's a.txt");
  writeBytes(monsterFile(server, ".b.txt.tmp"), "");
  writeBytes(monsterFile(server, ".held.txt.tmp"), "a running rewrite's");
  const std::wstring heldTemp = std::filesystem::path(monsterFile(server, ".held.txt.tmp")).wstring();
  const HANDLE holder = CreateFileW(heldTemp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Text shown;
  runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  CloseHandle(holder);
  Text lines;
  // The held file's line names the temporary file that blocked it.
  for (const std::string& name : hostListingOrder(server)) {
    lines += name == "held.txt" ? name + blockedGbk + ".held.txt.tmp\r\n" : expectedLogLine(name);
  }
  // a.txt and b.txt were replaced, so the log ends with where their old bytes lie.
  ASSERT_EQ(backupRuns(server).size(), 1u);
  EXPECT_EQ(shown, expectedBanner(3) + lines + expectedReport({.converted = 2, .failed = 1}) +
                       expectedBackupLine(backupRuns(server)[0]));
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kConverted);
  EXPECT_EQ(readBytes(monsterFile(server, "b.txt")), kConverted);
  EXPECT_EQ(readBytes(monsterFile(server, "held.txt")), kSource);
  EXPECT_FALSE(pathExists(monsterFile(server, ".a.txt.tmp")));
  EXPECT_FALSE(pathExists(monsterFile(server, ".b.txt.tmp")));
  EXPECT_EQ(readBytes(monsterFile(server, ".held.txt.tmp")), "a running rewrite's");
}

}  // namespace
