// What a backup run keeps beside its folder (BackupRun::keepBeside): the
// folder and its marker made first when no backup has yet, the file
// replaced whole by a later call of the run, nothing of it inside the
// folder, nothing at all from a check run or where no folder can be made;
// and the text of a run's log (runLogText).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "tests/common/file_fixture.h"
#include "tests/support/backup_dir.h"
#include "tests/support/files_testing.h"

namespace {

class RunBeside : public InServerDir {
 protected:
  std::string beside(const std::string& run, const std::string& suffix) const {
    return backupsFolder(server_) + "/" + run + suffix;
  }
};

TEST_F(RunBeside, MakesTheFolderAndMarkerFirstAndReplacesWhatItWrote) {
  BackupRun run = BackupRun::start("Test");
  ASSERT_TRUE(run.keepBeside(".picks", "1\ta\tb|\r\n"));
  std::vector<std::string> runs = backupRuns(server_);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(unfinishedRuns(server_), runs);
  EXPECT_TRUE(run.madeFolder());
  ASSERT_TRUE(run.keepBeside(".picks", "1\ta\tb|\r\n2\tc\t\r\n"));
  EXPECT_EQ(readBytes(beside(runs[0], ".picks")), "1\ta\tb|\r\n2\tc\t\r\n");
  // Nothing inside the folder, no temporary file beside it.
  EXPECT_TRUE(filesBelow(backupOf(server_, runs[0], "")).empty());
  EXPECT_EQ(besideRuns(server_, ".picks"), runs);
  EXPECT_EQ(namesIn(backupsFolder(server_)).size(), 3u);  // folder, marker, picks
  run.finish();
  EXPECT_TRUE(unfinishedRuns(server_).empty());
}

TEST_F(RunBeside, LiesBesideTheFolderOfTheRunsBackups) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  BackupRun run = BackupRun::start("Test");
  ASSERT_TRUE(replaceFile(".\\Envir\\Merchant.txt", "new", nullptr, run).done());
  ASSERT_TRUE(run.keepBeside(".log", "log\r\n"));
  const std::vector<std::string> runs = backupRuns(server_);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(backupRunFolder(run), backupFolderGbk + "\\" + runs[0]);
  EXPECT_EQ(readBytes(beside(runs[0], ".log")), "log\r\n");
  EXPECT_EQ(filesBelow(backupOf(server_, runs[0], "")), std::vector<std::string>{"Envir/Merchant.txt"});
}

TEST_F(RunBeside, WritesNothingInACheckRunOrWhereNoFolderCanBeMade) {
  BackupRun check = BackupRun::check();
  EXPECT_FALSE(check.keepBeside(".log", "log\r\n"));
  EXPECT_FALSE(check.madeFolder());
  EXPECT_FALSE(pathExists(backupsFolder(server_)));
  writeBytes(backupsFolder(server_), "a file");
  BackupRun run = BackupRun::start("Test");
  EXPECT_FALSE(run.keepBeside(".log", "log\r\n"));
  EXPECT_FALSE(run.madeFolder());
  EXPECT_EQ(readBytes(backupsFolder(server_)), "a file");
}

TEST_F(RunBeside, AFailedWriteKeepsWhatAnEarlierCallWrote) {
  BackupRun run = BackupRun::start("Test");
  ASSERT_TRUE(run.keepBeside(".picks", "first\r\n"));
  injectFault({.call = FileCall::Write, .error = ENOSPC});
  EXPECT_FALSE(run.keepBeside(".picks", "second\r\n"));
  const std::vector<std::string> runs = backupRuns(server_);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(readBytes(beside(runs[0], ".picks")), "first\r\n");
  EXPECT_EQ(namesIn(backupsFolder(server_)).size(), 3u);
}

struct LogCase {
  const char* what;
  std::string log;
  std::vector<Text> messages;
  std::string expected;
};

TEST(RunLogText, TheLogBoxThenEachMessageOnLinesOfTheirOwn) {
  const LogCase cases[] = {
      {"a log ending in CR LF", "a\r\n", {}, "a\r\n"},
      {"a log ending without", "a\r\nb", {}, "a\r\nb\r\n"},
      {"messages", "a", {"m1\r\nm2", "m3\r\n"}, "a\r\nm1\r\nm2\r\nm3\r\n"},
      {"nothing at all", "", {}, ""},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(runLogText(c.log, c.messages), c.expected);
  }
}

}  // namespace
