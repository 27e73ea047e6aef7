// Kestrane's backup of the set list, program-level: a run that replaces
// GroupItemList.txt keeps its old bytes under 转换备份\<run>\Envir\ and
// the log box says where, with the message box as before; every run that
// replaces it has a folder of its own; a first set list keeps no backup;
// and a list whose backup can not be made is not replaced.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_calls.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"
#include "tests/support/backup_dir.h"

namespace {

const std::string kOldList = "old set list\r\n";

// One suit's run: start, done in its picker, the message dismissed; the
// log box as it then stands goes to `log`.
std::vector<Action> oneSuitRun(Text* log) {
  return {pressLabel(startLabel), clickButton(doneButton), dismissMessage(),
          inspect([log] { *log = getText(logBox); })};
}

// A server with one suit and an item table without equipment: one press
// of the start label and done in the picker write the set list.
class KestraneBackup : public ::testing::Test {
 protected:
  KestraneBackup() {
    server.writeSuitFile("one|1\r\n");
    server.writeItems(noEquipmentItemTable());
  }
  KestraneServer server;
};

TEST_F(KestraneBackup, KeepsTheOldSetListAndSaysWhere) {
  writeBytes(server.setListPath(), kOldList);
  const std::time_t before = std::time(nullptr);
  Text log;
  std::vector<Action> script = oneSuitRun(&log);
  script.push_back(pressLabel(exitLabel));
  const HeadlessRun run = runKestrane(server, std::move(script));
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> runs = backupRuns(server.server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(isRunOf(runs[0], "Kestrane", before, after)) << runs[0];
  EXPECT_NE(server.setList(), kOldList);
  EXPECT_EQ(filesBelow(backupOf(server.server, runs[0], "")), std::vector<std::string>{"Envir/GroupItemList.txt"});
  EXPECT_EQ(readBytes(backupOf(server.server, runs[0], "Envir/GroupItemList.txt")), kOldList);
  EXPECT_TRUE(log.ends_with("\r\n" + expectedBackupLine(runs[0])));
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
}

TEST_F(KestraneBackup, EveryRunThatReplacesTheListHasItsOwnFolder) {
  writeBytes(server.setListPath(), kOldList);
  Text firstLog;
  Text secondLog;
  // The second press finds no suit left and writes the list again, over
  // an edit made meanwhile.
  std::vector<Action> script = oneSuitRun(&firstLog);
  script.push_back(inspect([&] { writeBytes(server.setListPath(), "edited\r\n"); }));
  script.push_back(pressLabel(startLabel));
  script.push_back(dismissMessage());
  script.push_back(inspect([&] { secondLog = getText(logBox); }));
  script.push_back(pressLabel(exitLabel));
  runKestrane(server, std::move(script));
  const std::vector<std::string> runs = backupRuns(server.server);
  ASSERT_EQ(runs.size(), 2u);
  // Both presses may fall in one second; the second folder then has a suffix.
  const std::string first = firstLog.ends_with(expectedBackupLine(runs[0])) ? runs[0] : runs[1];
  const std::string second = first == runs[0] ? runs[1] : runs[0];
  EXPECT_TRUE(secondLog.ends_with(expectedBackupLine(second)));
  EXPECT_EQ(readBytes(backupOf(server.server, first, "Envir/GroupItemList.txt")), kOldList);
  EXPECT_EQ(readBytes(backupOf(server.server, second, "Envir/GroupItemList.txt")), "edited\r\n");
}

TEST_F(KestraneBackup, AFirstSetListKeepsNoBackup) {
  Text log;
  std::vector<Action> script = oneSuitRun(&log);
  script.push_back(pressLabel(exitLabel));
  runKestrane(server, std::move(script));
  EXPECT_FALSE(server.setList().empty());
  // The run's folder holds nothing; its picks and log lie beside it.
  const std::vector<std::string> runs = backupRuns(server.server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(filesBelow(backupOf(server.server, runs[0], "")).empty());
  EXPECT_EQ(besideRuns(server.server, ".picks"), runs);
  EXPECT_EQ(besideRuns(server.server, ".log"), runs);
  EXPECT_TRUE(unfinishedRuns(server.server).empty());
  EXPECT_EQ(log.find(backedUpToGbk), Text::npos);
}

bool noLink(const char*, const char*) { return false; }
// Refuses the temporary file of a copy in the backup folder (a host path,
// UTF-8 here), not the set list's own.
FileResult noTemporaryCopy(const char* path, OpenMode mode, FileHandle* file) {
  if (mode == OpenMode::CreateTemp && std::string_view(path).find("转换备份") != std::string_view::npos) {
    return FileResult::Failed;
  }
  return hostFileSystem().open(path, mode, file);
}

// A backup that can not be made: the message names the run's folder where
// it was to lie, not the set list. A backups folder that is a file is
// seen at the start label, before any picker; links and copies refused
// only when the backup is made, after the picks, which are kept.
struct NoBackupCase {
  const char* what;
  bool folderIsAFile;  // ".\转换备份" a regular file, else no link and no copy
};

TEST(KestraneBackupNotMade, ASetListWhoseBackupCanNotBeMadeIsKept) {
  for (const NoBackupCase c : {NoBackupCase{"no link and no copy", false}, NoBackupCase{"转换备份 a file", true}}) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    server.writeSuitFile("one|1\r\n");
    server.writeItems(noEquipmentItemTable());
    writeBytes(server.setListPath(), kOldList);
    if (c.folderIsAFile) writeBytes(backupsFolder(server.server), "x");
    Text log;
    std::vector<Action> script = {inspect([&] {
      if (c.folderIsAFile) return;
      fileSystem().link = noLink;
      fileSystem().open = noTemporaryCopy;
    })};
    script.push_back(pressLabel(startLabel));
    if (!c.folderIsAFile) script.push_back(clickButton(doneButton));
    script.push_back(dismissMessage());
    script.push_back(inspect([&log] { log = getText(logBox); }));
    script.push_back(pressLabel(exitLabel));
    const HeadlessRun run = runKestrane(server, std::move(script));
    restoreFileSystem();
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(server.setList(), kOldList);
    // "套装没有保存：无法把Envir目录下原来的GroupItemList.txt备份到 " 转换备份\<run>
    // " 中" CR LF "该文件未作任何修改，请检查该目录能否写入、磁盘空间是否足够！": the
    // backup folder is named, not the list.
    const Text head =
        "\xCC\xD7\xD7\xB0\xC3\xBB\xD3\xD0\xB1\xA3\xB4\xE6\xA3\xBA\xCE\xDE\xB7\xA8\xB0\xD1" "Envir\xC4\xBF\xC2\xBC"
        "\xCF\xC2\xD4\xAD\xC0\xB4\xB5\xC4GroupItemList.txt\xB1\xB8\xB7\xDD\xB5\xBD " + backupFolderGbk + "\\";
    const Text tail =
        " Kestrane \xD6\xD0\r\n\xB8\xC3\xCE\xC4\xBC\xFE\xCE\xB4\xD7\xF7\xC8\xCE\xBA\xCE\xD0\xDE\xB8\xC4\xA3\xAC\xC7\xEB"
        "\xBC\xEC\xB2\xE9\xB8\xC3\xC4\xBF\xC2\xBC\xC4\xDC\xB7\xF1\xD0\xB4\xC8\xEB\xA1\xA2\xB4\xC5\xC5\xCC\xBF\xD5\xBC\xE4"
        "\xCA\xC7\xB7\xF1\xD7\xE3\xB9\xBB\xA3\xA1";
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_TRUE(run.messages[0].starts_with(head)) << run.messages[0];
    // After the picks, the message also says that they are still held.
    EXPECT_TRUE(run.messages[0].ends_with(c.folderIsAFile ? tail : tail + kestraneTexts().picksKept))
        << run.messages[0];
    int pickers = 0;
    for (const std::string& name : run.windowsShown) pickers += name == itemPickerWindow.name;
    EXPECT_EQ(pickers, c.folderIsAFile ? 0 : 1);
    EXPECT_EQ(pathExists(backupsFolder(server.server)), c.folderIsAFile);
    EXPECT_EQ(log.find(backedUpToGbk), Text::npos);
  }
}

}  // namespace
