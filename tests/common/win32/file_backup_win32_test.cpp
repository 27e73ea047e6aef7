// Backups on Windows: within a backup run a rewrite keeps the old file
// under 转换备份\<run>\ at its relative path, as on Linux, whether the
// file system gives it a hard link or a copy is made; a backup that can
// not be made leaves the target and makes no folder.
#include <ctime>
#include <memory>

#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/backup_dir.h"
#include "tests/support/files_testing.h"

namespace {

class BackupWin32 : public Win32FilesTest {
 protected:
  void SetUp() override {
    Win32FilesTest::SetUp();
    run_ = std::make_unique<BackupRun>(BackupRun::start("Test"));
  }
  void TearDown() override {
    run_.reset();
    Win32FilesTest::TearDown();
  }
  std::unique_ptr<BackupRun> run_;
};

const char kPath[] = ".\\Envir\\Merchant.txt";

bool noLink(const char*, const char*) { return false; }

TEST_F(BackupWin32, KeepsTheOldFileAtItsRelativePathByALinkOrACopy) {
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "links refused" : "links allowed");
    const std::time_t before = std::time(nullptr);
    run_ = std::make_unique<BackupRun>(BackupRun::start("Test"));
    putBytes(kPath, "old\r\n");
    if (linksRefused) fileSystem().link = noLink;
    const FileNumber file = openForRewrite(kPath, run_.get());
    ASSERT_NE(file, 0);
    EXPECT_TRUE(fileWrite(file, "new\r\n"));
    EXPECT_TRUE(fileClose(file));
    restoreFileSystem();
    EXPECT_EQ(bytesAt(kPath), "new\r\n");
    const std::vector<std::string> runs = backupRuns(server_);
    ASSERT_FALSE(runs.empty());
    const std::string& run = runs.back();
    EXPECT_TRUE(isRunOf(run, "Test", before, std::time(nullptr))) << run;
    EXPECT_EQ(backupRunFolder(*run_), backupFolderGbk + "\\" + run);
    EXPECT_EQ(readBytes(backupOf(server_, run, "Envir/Merchant.txt")), "old\r\n");
    EXPECT_EQ(filesBelow(backupOf(server_, run, "")), std::vector<std::string>{"Envir/Merchant.txt"});
  }
  EXPECT_EQ(backupRuns(server_).size(), 2u);
}

int64_t diskFull(FileHandle, const void*, std::size_t) { return -1; }

TEST_F(BackupWin32, ABackupThatCanNotBeMadeLeavesTheTarget) {
  putBytes(kPath, "old\r\n");
  const FileNumber file = openForRewrite(kPath, run_.get());
  ASSERT_NE(file, 0);
  ASSERT_TRUE(fileWrite(file, "new\r\n"));
  fileSystem().link = noLink;
  fileSystem().write = diskFull;  // the copy finds the disk full
  EXPECT_FALSE(fileClose(file));
  restoreFileSystem();
  EXPECT_EQ(bytesAt(kPath), "old\r\n");
  EXPECT_FALSE(pathExists(backupsFolder(server_)));
  EXPECT_EQ(entriesOf("Envir").size(), 3u);  // UserData, MonUseItems, Merchant.txt: no temporary file
}

}  // namespace
