// Dovrin's backup of the merchant list, program-level: a press that
// replaces the list keeps its old bytes under 转换备份\<run>\Envir\ and the
// log box says where; every press that replaces it has a folder of its
// own; a press that replaces nothing makes none; and a list whose backup
// can not be made is not replaced, with the usual message.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_terminal.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/backup_dir.h"
#include "tests/support/play.h"

namespace {

const std::string kList = "a b c d e f g h i j\r\n";
const std::string kConverted = "a\tb\tc\td\te\tf\tg\th\t\r\n";

// Starts Dovrin on the server as it is, presses the start label (and
// dismisses a message when `message`), reads the log box and leaves.
HeadlessRun pressStart(const TempServer& server, Text* log, bool message = false) {
  std::vector<Action> script = {pressLabel(startLabel)};
  if (message) script.push_back(dismissMessage());
  script.push_back(inspect([log] { *log = getText(logBox); }));
  script.push_back(pressEsc(dovrinMainWindow));
  return play(server.mir200, dovrinProgram, std::move(script));
}

TEST(DovrinBackup, KeepsTheOldListAndSaysWhere) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  const std::time_t before = std::time(nullptr);
  Text log;
  const HeadlessRun run = pressStart(server, &log);
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(isRunOf(runs[0], "Dovrin", before, after)) << runs[0];
  EXPECT_EQ(readBytes(merchantListPath(server)), kConverted);
  EXPECT_EQ(filesBelow(backupOf(server, runs[0], "")), std::vector<std::string>{"Envir/Merchant.txt"});
  EXPECT_EQ(readBytes(backupOf(server, runs[0], "Envir/Merchant.txt")), kList);
  EXPECT_TRUE(log.ends_with("\r\n" + expectedBackupLine(runs[0])));
  EXPECT_TRUE(run.messages.empty());
}

// The press's whole log, as the log box holds it at the end, lies beside
// its folder; a check run keeps none.
TEST(DovrinBackup, APressThatKeepsABackupKeepsItsLogBesideIt) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  play(server.mir200, dovrinProgram,
       {pressLabelFor(startLabel, [] { dovrinTerminal().work(true); }), pressEsc(dovrinMainWindow)});
  EXPECT_FALSE(pathExists(backupsFolder(server)));
  Text log;
  play(server.mir200, dovrinProgram,
       {pressLabel(startLabel), inspect([&log] { log = getText(logBox); }), pressEsc(dovrinMainWindow)});
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(besideRuns(server, ".log"), runs);
  EXPECT_TRUE(log.ends_with(expectedBackupLine(runs[0])));
  EXPECT_EQ(readBytes(backupsFolder(server) + "/" + runs[0] + ".log"), log);
  EXPECT_EQ(filesBelow(backupOf(server, runs[0], "")), std::vector<std::string>{"Envir/Merchant.txt"});
}

TEST(DovrinBackup, EveryPressThatReplacesTheListHasItsOwnFolder) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  Text firstLog;
  Text secondLog;
  pressStart(server, &firstLog);
  writeBytes(merchantListPath(server), "x y\r\n");
  pressStart(server, &secondLog);
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 2u);
  // Both presses may fall in one second; the second folder then has a suffix.
  const std::string first = firstLog.ends_with(expectedBackupLine(runs[0])) ? runs[0] : runs[1];
  const std::string second = first == runs[0] ? runs[1] : runs[0];
  EXPECT_TRUE(secondLog.ends_with(expectedBackupLine(second)));
  EXPECT_EQ(readBytes(backupOf(server, first, "Envir/Merchant.txt")), kList);
  EXPECT_EQ(readBytes(backupOf(server, second, "Envir/Merchant.txt")), "x y\r\n");
  EXPECT_EQ(readBytes(merchantListPath(server)), "x\ty\t\r\n");
}

TEST(DovrinBackup, APressThatReplacesNothingMakesNoFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> list;  // none: no list, so a new one is written
    bool message;
  };
  const Case cases[] = {
      {"no list before", std::nullopt, false},
      {"a list in the converted form already", "a\tb\t\r\n", false},
      {"a list refused (a zero byte)", std::string("a\0b\r\n", 5), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempServer server;
    if (c.list) writeBytes(merchantListPath(server), *c.list);
    Text log;
    const HeadlessRun run = pressStart(server, &log, c.message);
    EXPECT_FALSE(pathExists(backupsFolder(server)));
    EXPECT_EQ(log.find(backedUpToGbk), Text::npos);
    EXPECT_EQ(run.messages.size(), c.message ? 1u : 0u);
  }
}

// Calls of the file layer's table that refuse what a backup needs; the
// list's new content is the first write, a copy's content the second.
int writes = 0;
bool noLink(const char*, const char*) { return false; }
int64_t diskFullAfterOneWrite(FileHandle file, const void* buffer, std::size_t size) {
  return ++writes > 1 ? -1 : hostFileSystem().write(file, buffer, size);
}

TEST(DovrinBackup, AListWhoseBackupCanNotBeMadeIsKept) {
  TempServer server;
  writeBytes(merchantListPath(server), kList);
  writes = 0;
  Text log;
  const HeadlessRun run = play(server.mir200, dovrinProgram,
                               {inspect([] {
                                  fileSystem().link = noLink;
                                  fileSystem().write = diskFullAfterOneWrite;
                                }),
                                pressLabel(startLabel), dismissMessage(),
                                inspect([&] { log = getText(logBox); }), pressEsc(dovrinMainWindow)});
  restoreFileSystem();
  EXPECT_EQ(readBytes(merchantListPath(server)), kList);
  ASSERT_EQ(run.messages.size(), 1u);
  // "无法把[\Envir\Merchant.txt]备份到[" 转换备份\<run> "]" CR LF "文件未作任何修改，
  // 请检查该目录能否写入、磁盘空间是否足够！": the backup folder is named.
  const Text head = "\xCE\xDE\xB7\xA8\xB0\xD1[\\Envir\\Merchant.txt]\xB1\xB8\xB7\xDD\xB5\xBD[" + backupFolderGbk + "\\";
  const Text tail =
      " Dovrin]\r\n\xCE\xC4\xBC\xFE\xCE\xB4\xD7\xF7\xC8\xCE\xBA\xCE\xD0\xDE\xB8\xC4\xA3\xAC\xC7\xEB\xBC\xEC\xB2\xE9"
      "\xB8\xC3\xC4\xBF\xC2\xBC\xC4\xDC\xB7\xF1\xD0\xB4\xC8\xEB\xA1\xA2\xB4\xC5\xC5\xCC\xBF\xD5\xBC\xE4\xCA\xC7\xB7\xF1"
      "\xD7\xE3\xB9\xBB\xA3\xA1";
  EXPECT_TRUE(run.messages[0].starts_with(head)) << run.messages[0];
  EXPECT_TRUE(run.messages[0].ends_with(tail)) << run.messages[0];
  EXPECT_FALSE(pathExists(backupsFolder(server)));
  EXPECT_EQ(log.find(backedUpToGbk), Text::npos);
}

// "已写入[\Envir\Merchant.txt]，共 %s 行" (with "，其中 %s 行多于八个字段，多余的已去掉"
// where `cut` > 0) and "[\Envir\Merchant.txt]已是转换后的内容（%s 行），未改动" CR LF in
// GBK, with the numbers put in.
Text writtenLine(int lines, int cut = 0) {
  const Text cutPart = cut == 0 ? Text()
                                : "\xA3\xAC\xC6\xE4\xD6\xD0 " + std::to_string(cut) +
                                      " \xD0\xD0\xB6\xE0\xD3\xDA\xB0\xCB\xB8\xF6\xD7\xD6\xB6\xCE\xA3\xAC\xB6\xE0\xD3\xE0"
                                      "\xB5\xC4\xD2\xD1\xC8\xA5\xB5\xF4";
  return "\xD2\xD1\xD0\xB4\xC8\xEB[\\Envir\\Merchant.txt]\xA3\xAC\xB9\xB2 " + std::to_string(lines) + " \xD0\xD0" +
         cutPart + "\r\n";
}
Text alreadyHeldLine(int lines) {
  return "[\\Envir\\Merchant.txt]\xD2\xD1\xCA\xC7\xD7\xAA\xBB\xBB\xBA\xF3\xB5\xC4\xC4\xDA\xC8\xDD\xA3\xA8" +
         std::to_string(lines) + " \xD0\xD0\xA3\xA9\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF\r\n";
}

// Each press says what became of the list before the backup line: written,
// with its number of lines and of those cut to eight fields, or (a list that already holds the converted
// text, here after a first press) left as it was, with no backup.
TEST(DovrinReport, EachPressSaysWhetherTheListWasWrittenOrAlreadyHeldItsText) {
  TempServer server;
  writeBytes(merchantListPath(server), kList + "\r\n" + kList);
  Text firstLog;
  Text secondLog;
  const HeadlessRun run = play(server.mir200, dovrinProgram,
                               {pressLabel(startLabel), inspect([&] { firstLog = getText(logBox); }),
                                pressLabel(startLabel), inspect([&] { secondLog = getText(logBox); }),
                                pressEsc(dovrinMainWindow)});
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  // Both lines of ten fields lost two.
  EXPECT_TRUE(firstLog.ends_with("\r\n" + writtenLine(3, 2) + expectedBackupLine(runs[0]))) << firstLog;
  EXPECT_EQ(secondLog, firstLog + alreadyHeldLine(3));
  EXPECT_TRUE(run.messages.empty());
}

}  // namespace
