// The file layer's backups (backup_steps.h): within a backup run a rewrite
// that replaces a file first keeps the old file, by a hard link where the
// file system allows it and by a flushed copy otherwise; one that does not
// replace its target (unchanged, failed, abandoned) keeps nothing; and a
// batch still waits for the disk once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "tests/support/files_testing.h"
#include "tests/common/file_fixture.h"
#include "tests/support/backup_dir.h"

namespace {

namespace fs = std::filesystem;

class Backup : public InServerDir {
 protected:
  void SetUp() override {
    InServerDir::SetUp();
    run_ = std::make_unique<BackupRun>(BackupRun::start("Test"));
  }
  void TearDown() override {
    run_.reset();
    InServerDir::TearDown();
  }
  bool rewrite(const Text& path, std::string_view content) {
    const FileNumber file = openForRewrite(path, run_.get());
    return file != 0 && fileWrite(file, content) && fileClose(file);
  }
  Text backupRunFolder() const { return ::backupRunFolder(*run_); }
  std::unique_ptr<BackupRun> run_;
  // The one run folder, or "" when none was made.
  std::string run() const {
    const std::vector<std::string> runs = backupRuns(server_);
    EXPECT_LE(runs.size(), 1u);
    return runs.empty() ? std::string() : runs[0];
  }
  std::string kept(std::string_view relative) const { return backupOf(server_, run(), relative); }
  static ino_t inodeOf(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
  }
};

TEST_F(Backup, KeepsTheOldFileByAHardLink) {
  const std::string list = server_.path("Envir/Merchant.txt");
  writeBytes(list, "old content");
  const ino_t old = inodeOf(list);
  ASSERT_TRUE(rewrite(".\\Envir\\Merchant.txt", "old"));  // a beginning of it is new content
  EXPECT_EQ(readBytes(list), "old");
  EXPECT_EQ(backupRunFolder(), backupFolderGbk + "\\" + run());
  EXPECT_EQ(readBytes(kept("Envir/Merchant.txt")), "old content");
  EXPECT_EQ(inodeOf(kept("Envir/Merchant.txt")), old);  // the old file itself, not a copy
}

TEST_F(Backup, CopiesWhereLinksAreRefusedKeepingThePermissions) {
  const std::string list = server_.path("Envir/Merchant.txt");
  writeBytes(list, std::string(200000, 'o'));
  chmod(list.c_str(), 0640);
  injectFault({.call = FileCall::Link, .error = EXDEV});
  injectFault({.call = FileCall::Flush, .passes = 1000});  // counts the flushes only
  ASSERT_TRUE(rewrite(".\\Envir\\Merchant.txt", "new"));
  EXPECT_EQ(readBytes(list), "new");
  EXPECT_EQ(readBytes(kept("Envir/Merchant.txt")), std::string(200000, 'o'));
  EXPECT_EQ(fs::status(kept("Envir/Merchant.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(faultCalls(FileCall::Flush), 2);  // the copy's and the new content's
  EXPECT_EQ(filesBelow(backupOf(server_, run(), "")), std::vector<std::string>{"Envir/Merchant.txt"});
}

TEST_F(Backup, ARewriteThatReplacesNothingKeepsNothing) {
  const std::string list = server_.path("Envir/Merchant.txt");
  writeBytes(list, "same");
  const ino_t same = inodeOf(list);
  EXPECT_TRUE(rewrite(".\\Envir\\Merchant.txt", "same"));  // unchanged: left as it is
  EXPECT_EQ(inodeOf(list), same);
  EXPECT_TRUE(rewrite(".\\Envir\\New.txt", "first"));  // nothing before it
  injectFault({.call = FileCall::Replace, .error = EIO, .pathEnding = "/Merchant.txt"});
  EXPECT_FALSE(rewrite(".\\Envir\\Merchant.txt", "failed"));
  const FileNumber abandoned = openForRewrite(".\\Envir\\Merchant.txt", run_.get());
  ASSERT_TRUE(fileWrite(abandoned, "abandoned"));
  abandonRewrite(abandoned);
  EXPECT_EQ(readBytes(list), "same");
  EXPECT_EQ(readBytes(server_.path("Envir/New.txt")), "first");
  EXPECT_FALSE(pathExists(backupsFolder(server_)));
  EXPECT_EQ(backupRunFolder(), "");
}

TEST_F(Backup, ABatchThatReplacedNothingLeavesNoFolder) {
  writeBytes(server_.path("Envir/MonUseItems/b.txt"), "old b");
  {
    RewriteBatch batch(run_.get());
    EXPECT_TRUE(addToBatch(batch, ".\\Envir\\MonUseItems\\b.txt", "new b"));
    injectFault({.call = FileCall::SyncFileSystem, .error = EIO});
    EXPECT_EQ(doneEach(finishBatch(batch)), std::vector<bool>{false});
  }
  {
    RewriteBatch batch(run_.get());
    writeBytes(server_.path("Envir/MonUseItems/a.txt"), "old a");
    EXPECT_TRUE(addToBatch(batch, ".\\Envir\\MonUseItems\\a.txt", "new a"));
  }  // abandoned with its backup made
  EXPECT_EQ(readBytes(server_.path("Envir/MonUseItems/a.txt")), "old a");
  EXPECT_EQ(readBytes(server_.path("Envir/MonUseItems/b.txt")), "old b");
  EXPECT_FALSE(pathExists(backupsFolder(server_)));
  EXPECT_EQ(backupRunFolder(), "");
}

TEST_F(Backup, ABatchKeepsItsBackupsWithOneWaitForTheDisk) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back(std::string("m").append(std::to_string(i)).append(".txt"));
  for (const std::string& name : names) writeBytes(server_.path("Envir/MonUseItems/" + name), "old " + name);
  injectFault({.call = FileCall::SyncFileSystem, .passes = 1000});  // counts the flushes only
  injectFault({.call = FileCall::Flush, .passes = 1000});
  RewriteBatch batch(run_.get());
  for (const std::string& name : names) ASSERT_TRUE(addToBatch(batch, ".\\Envir\\MonUseItems\\" + name, "new " + name));
  // The backups are in place before any target is replaced.
  for (const std::string& name : names) EXPECT_EQ(readBytes(kept("Envir/MonUseItems/" + name)), "old " + name);
  EXPECT_EQ(doneEach(finishBatch(batch)), std::vector<bool>(names.size(), true));
  EXPECT_EQ(faultCalls(FileCall::SyncFileSystem) + faultCalls(FileCall::Flush), 1);
  for (const std::string& name : names) {
    EXPECT_EQ(readBytes(server_.path("Envir/MonUseItems/" + name)), "new " + name);
    EXPECT_EQ(readBytes(kept("Envir/MonUseItems/" + name)), "old " + name);
  }
}

TEST_F(Backup, ASymbolicLinkKeepsWhatItNamedUnderItsOwnName) {
  writeBytes(server_.path("elsewhere.txt"), "old linked");
  fs::create_symlink(server_.path("elsewhere.txt"), server_.path("Envir/Merchant.txt"));
  ASSERT_TRUE(rewrite(".\\Envir\\Merchant.txt", "new"));
  EXPECT_EQ(readBytes(server_.path("elsewhere.txt")), "new");
  EXPECT_EQ(readBytes(kept("Envir/Merchant.txt")), "old linked");
}

TEST_F(Backup, WithoutARunNothingIsKept) {
  run_.reset();
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  ASSERT_TRUE(rewrite(".\\Envir\\Merchant.txt", "new"));
  EXPECT_FALSE(pathExists(backupsFolder(server_)));
}

}  // namespace

namespace {

// A check run writes nothing: no temporary file, no backup folder, no
// lock left; each replacement ends with what it would have done.
TEST_F(Backup, ACheckRunWritesNothingAndTellsWhatItWouldDo) {
  const std::string list = server_.path("Envir/Merchant.txt");
  const std::string temp = server_.path("Envir/.Merchant.txt.tmp");
  struct Case {
    const char* what;
    std::string_view content;  // the new content, built from "old"
    bool heldTemporary;        // a directory in the temporary file's place
    ReplaceOutcome expected;
    bool backupsFolderIsAFile = false;  // ".\转换备份" a regular file: no backup could be made
  };
  const Case cases[] = {
      {"new content", "new", false, ReplaceOutcome::WouldReplace},
      {"the content it holds", "old", false, ReplaceOutcome::AlreadyInPlace},
      {"a temporary file in the way", "new", true, ReplaceOutcome::BlockedByTemporary},
      {"the backups folder a regular file", "new", false, ReplaceOutcome::BackupNotMade, true},
  };
  for (const Case& c : cases) {
    writeBytes(list, "old");
    if (c.heldTemporary) fs::create_directory(temp);
    if (c.backupsFolderIsAFile) writeBytes(backupsFolder(server_), "x");
    ReadOutcome outcome{};
    FileStamp stamp;
    const ByteBuffer read = readTextFile(".\\Envir\\Merchant.txt", &outcome, &stamp);
    const BuiltFrom from{stamp, read};
    BackupRun check = BackupRun::check();
    const Replacement result = replaceFile(".\\Envir\\Merchant.txt", c.content, &from, check);
    EXPECT_EQ(result.outcome, c.expected) << c.what;
    EXPECT_EQ(result.blocker, c.heldTemporary ? ".Merchant.txt.tmp" : "") << c.what;
    EXPECT_EQ(readBytes(list), "old") << c.what;
    EXPECT_EQ(pathExists(temp), c.heldTemporary) << c.what;
    EXPECT_EQ(pathExists(backupsFolder(server_)), c.backupsFolderIsAFile) << c.what;
    EXPECT_EQ(check.logLine(), "") << c.what;
    if (c.heldTemporary) fs::remove(temp);
    if (c.backupsFolderIsAFile) fs::remove(backupsFolder(server_));
    // Nothing holds the list: a rewrite right after it goes through.
    const FileNumber file = openForRewrite(".\\Envir\\Merchant.txt");
    EXPECT_TRUE(file != 0 && fileWrite(file, "new") && fileClose(file)) << c.what;
  }
}

}  // namespace
