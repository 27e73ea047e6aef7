// Talmere's backups, program-level: each file a run replaces keeps its
// old bytes under 转换备份\<run>\Envir\MonUseItems\, the log's last line
// says where; files left as they were keep nothing, every run has a
// folder of its own, and a run that replaces nothing makes none. When the
// backup can not be made, the file is not replaced and its line says so.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "monconv/talmere_terminal.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

const std::string kOld = "[BaseInfo]\r\nDressName=a\r\nMagic=b\r\n";
const std::string kNew = "[Info]\r\nUseItems0=a\r\nUseSkill=b\r\n";
const std::string kConverted = "[Info]\r\nUseItems1=c\r\n";  // nothing to rename
// 祖玛卫士.txt on the host (UTF-8) and in the log (GBK).
const std::string kChineseHost = "\xE7\xA5\x96\xE7\x8E\x9B\xE5\x8D\xAB\xE5\xA3\xAB.txt";

std::string backupOfMonsterFile(const TempServer& server, const std::string& run, const std::string& name) {
  return backupOf(server, run, "Envir/MonUseItems/" + name);
}

TEST(TalmereBackup, KeepsTheOldBytesOfEachReplacedFileAndSaysWhere) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  writeBytes(monsterFile(server, kChineseHost), kOld + "x");
  writeBytes(monsterFile(server, "done.txt"), kConverted);
  writeBytes(monsterFile(server, "zero.txt"), std::string("Magic=\0b", 8));
  const std::time_t before = std::time(nullptr);
  const Text shown = pressStartOnce(server);
  const std::time_t after = std::time(nullptr);

  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  const std::string& run = runs[0];
  EXPECT_TRUE(isRunOf(run, "Talmere", before, after)) << run;
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kNew);
  EXPECT_EQ(readBytes(monsterFile(server, kChineseHost)), kNew + "x");
  EXPECT_EQ(readBytes(backupOfMonsterFile(server, run, "a.txt")), kOld);
  EXPECT_EQ(readBytes(backupOfMonsterFile(server, run, kChineseHost)), kOld + "x");
  // Already converted, or refused (a zero byte): not replaced, nothing kept.
  EXPECT_EQ(filesBelow(backupOf(server, run, "")),
            (std::vector<std::string>{"Envir/MonUseItems/a.txt", "Envir/MonUseItems/" + kChineseHost}));
  EXPECT_NE(shown.find(expectedTargetFormLine("done.txt")), Text::npos);
  EXPECT_NE(shown.find(expectedFailureLine("zero.txt", zeroByteGbk)), Text::npos);
  // The last line, after the files' lines.
  EXPECT_TRUE(shown.ends_with(expectedBackupLine(run)));
  EXPECT_EQ(shown.find(backedUpToGbk), shown.size() - expectedBackupLine(run).size());
  // The backups lie outside the monster files' directory: a fresh start counts only those.
  Text banner;
  runTalmere(server, {readLogBox(&banner), pressEsc(talmereMainWindow)});
  EXPECT_EQ(banner, expectedBanner(4));
}

TEST(TalmereBackup, EveryRunKeepsItsOwnFolder) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  Text firstLog;
  Text secondLog;
  runTalmere(server, {pressStart(), readLogBox(&firstLog),
                      inspect([&] { writeBytes(monsterFile(server, "a.txt"), kOld + "second"); }),
                      pressStart(), readLogBox(&secondLog), pressEsc(talmereMainWindow)});
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 2u);
  // Both runs may start in the same second; the second then has a suffix.
  const std::string first = firstLog.ends_with(expectedBackupLine(runs[0])) ? runs[0] : runs[1];
  const std::string second = first == runs[0] ? runs[1] : runs[0];
  EXPECT_TRUE(firstLog.ends_with(expectedBackupLine(first)));
  EXPECT_TRUE(secondLog.ends_with(expectedBackupLine(second)));
  EXPECT_EQ(readBytes(backupOfMonsterFile(server, first, "a.txt")), kOld);
  EXPECT_EQ(readBytes(backupOfMonsterFile(server, second, "a.txt")), kOld + "second");
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kNew + "second");
}

TEST(TalmereBackup, ARunThatReplacesNothingMakesNoFolder) {
  TempServer server;
  writeBytes(monsterFile(server, "done.txt"), kConverted);
  writeBytes(monsterFile(server, "empty.txt"), "");
  const Text shown = pressStartOnce(server);
  EXPECT_FALSE(pathExists(backupsFolder(server)));
  EXPECT_EQ(shown.find(backedUpToGbk), Text::npos);
}

// The run's whole log, as the log box holds it at the end, lies beside its
// folder; a run that replaces nothing and a check run keep none.
TEST(TalmereBackup, ARunThatKeepsABackupKeepsItsLogBesideIt) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  writeBytes(monsterFile(server, "b.txt"), kOld);
  runTalmere(server, {pressLabelFor(startLabel, [] { talmereTerminal().work(true); }), pressEsc(talmereMainWindow)});
  EXPECT_FALSE(pathExists(backupsFolder(server)));
  // The second press finds nothing to replace.
  Text log;
  runTalmere(server, {pressStart(), readLogBox(&log), pressStart(), pressEsc(talmereMainWindow)});
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(besideRuns(server, ".log"), runs);
  EXPECT_TRUE(log.ends_with(expectedBackupLine(runs[0])));
  EXPECT_EQ(readBytes(backupsFolder(server) + "/" + runs[0] + ".log"), log);
  // Beside the folder: copying the folder back brings no log with it.
  EXPECT_EQ(filesBelow(backupOf(server, runs[0], "")),
            (std::vector<std::string>{"Envir/MonUseItems/a.txt", "Envir/MonUseItems/b.txt"}));
}

// Calls of the file layer's table that refuse what a backup needs; the
// file's new content is its first write, a copy's content the second.
int writes = 0;
FileResult noDirectory(const char*) { return FileResult::Failed; }
bool noLink(const char*, const char*) { return false; }
int64_t diskFullAfterOneWrite(FileHandle file, const void* buffer, std::size_t size) {
  return ++writes > 1 ? -1 : hostFileSystem().write(file, buffer, size);
}
int openings = 0;
FileResult noSecondTemporaryFile(const char* path, OpenMode mode, FileHandle* file) {
  if (mode == OpenMode::CreateTemp && ++openings > 1) return FileResult::Failed;
  return hostFileSystem().open(path, mode, file);
}

struct BackupFault {
  const char* what;
  void (*arm)();
};

TEST(TalmereBackup, AFileWhoseBackupCanNotBeMadeIsNotReplaced) {
  const BackupFault cases[] = {
      {"the backup folder can not be made", [] { fileSystem().makeDirectory = noDirectory; }},
      {"no link and no room for a copy",
       [] {
         fileSystem().link = noLink;
         fileSystem().write = diskFullAfterOneWrite;
       }},
      {"no link and the copy refused",
       [] {
         fileSystem().link = noLink;
         fileSystem().open = noSecondTemporaryFile;
       }},
  };
  for (const BackupFault& c : cases) {
    SCOPED_TRACE(c.what);
    TempServer server;
    writeBytes(monsterFile(server, "a.txt"), kOld);
    writes = 0;
    openings = 0;
    Text shown;
    runTalmere(server, {inspect(c.arm), pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kOld);
    // The line says that the backup could not be made, and where.
    EXPECT_TRUE(shown.starts_with(expectedBanner(1) + "a.txt" + failedGbk + backupFailedGbk + backupFolderGbk + "\\"))
        << shown;
    EXPECT_TRUE(shown.ends_with(" Talmere\r\n" + expectedReport({.failed = 1}))) << shown;
    EXPECT_FALSE(pathExists(backupsFolder(server)));
  }
}

}  // namespace
