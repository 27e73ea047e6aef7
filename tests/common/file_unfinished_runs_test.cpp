// The clearing of killed backup runs (clearUnfinishedRuns, through
// BackupRun::start): only a marker in the exact form of the tool's runs,
// beside a folder of that name, counts; in such a folder only a regular
// file that is the live file at its place (a linked live name: the file
// it names) and the exact temporary name beside such a place go, then the
// folders that emptied; a link of any kind is left alone and logged, never
// followed; nothing else is removed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "tests/common/file_fixture.h"
#include "tests/support/backup_dir.h"

namespace {

namespace fs = std::filesystem;

// " 是链接，未清理" in GBK.
const Text kLinkLeftGbk = " \xCA\xC7\xC1\xB4\xBD\xD3\xA3\xAC\xCE\xB4\xC7\xE5\xC0\xED\r\n";

// Every entry below `directory`, relative, a directory with "/" after
// it and a link with "@", never followed.
std::set<std::string> entriesBelow(const std::string& directory) {
  std::set<std::string> entries;
  std::error_code error;
  for (auto at = fs::recursive_directory_iterator(directory, error); at != fs::recursive_directory_iterator();
       at.increment(error)) {
    const std::string relative = at->path().lexically_relative(directory).string();
    if (at->is_symlink()) {
      entries.insert(relative + "@");
    } else if (at->is_directory()) {
      entries.insert(relative + "/");
    } else {
      entries.insert(relative);
    }
  }
  return entries;
}

class UnfinishedRuns : public InServerDir {
 protected:
  std::string backups() const { return backupsFolder(server_); }
  std::string run(const std::string& folder, std::string_view relative = "") const {
    return relative.empty() ? backups() + "/" + folder : backups() + "/" + folder + "/" + std::string(relative);
  }
  std::string marker(const std::string& folder) const { return backups() + "/." + folder + ".unfinished"; }
  // A killed run's folder and its marker.
  void killedRun(const std::string& folder) const {
    fs::create_directories(run(folder));
    writeBytes(marker(folder), "");
  }
  void hardLink(const std::string& existing, const std::string& name) const {
    fs::create_directories(fs::path(name).parent_path());
    fs::create_hard_link(existing, name);
  }
  // The next run's start clears; its log line, without a backup.
  static Text startRun() {
    BackupRun next = BackupRun::start("Test");
    return next.logLine();
  }
};

TEST_F(UnfinishedRuns, OnlyFalseBackupsGoFromACountedRun) {
  const std::string folder = "20260101-000000 Test";
  writeBytes(server_.path("Envir/Merchant.txt"), "live list");
  writeBytes(server_.path("Envir/MonUseItems/a.txt"), "live a");
  writeBytes(server_.path("Envir/MonUseItems/b.txt"), "live b");
  killedRun(folder);
  hardLink(server_.path("Envir/Merchant.txt"), run(folder, "Envir/Merchant.txt"));      // the live file: goes
  hardLink(server_.path("Envir/MonUseItems/b.txt"), run(folder, "Envir/MonUseItems/b.txt"));  // goes
  writeBytes(run(folder, "Envir/MonUseItems/a.txt"), "old a");                          // a backup: stays
  writeBytes(run(folder, "Envir/MonUseItems/.a.txt.tmp"), "cut");                       // cut off: goes
  writeBytes(run(folder, "Envir/MonUseItems/.c.txt.tmp"), "no c");                      // no live c.txt
  writeBytes(run(folder, "Envir/.keep.tmp"), "keep");                                   // no live keep
  writeBytes(run(folder, "notes/.plan.tmp"), "plan");                                   // no live notes
  fs::create_directories(run(folder, "Envir/UserData"));                                // empty already
  fs::create_symlink("../../../../Envir/MonUseItems/a.txt", run(folder, "Envir/MonUseItems/link.txt"));
  fs::create_directory_symlink("../../../Envir/MonUseItems", run(folder, "Envir/Items"));
  const std::set<std::string> liveBefore = entriesBelow(server_.envir);

  const Text log = startRun();
  EXPECT_EQ(entriesBelow(run(folder)),
            (std::set<std::string>{"Envir/", "Envir/.keep.tmp", "Envir/Items@", "Envir/MonUseItems/",
                                   "Envir/MonUseItems/.c.txt.tmp", "Envir/MonUseItems/a.txt",
                                   "Envir/MonUseItems/link.txt@", "Envir/UserData/", "notes/", "notes/.plan.tmp"}));
  EXPECT_FALSE(pathExists(marker(folder)));
  EXPECT_EQ(entriesBelow(server_.envir), liveBefore);
  EXPECT_EQ(readBytes(server_.path("Envir/MonUseItems/a.txt")), "live a");
  const Text shown = backupFolderGbk + "\\" + folder + "\\Envir\\";
  EXPECT_NE(log.find(shown + "Items" + kLinkLeftGbk), Text::npos) << log;
  EXPECT_NE(log.find(shown + "MonUseItems\\link.txt" + kLinkLeftGbk), Text::npos) << log;
}

TEST_F(UnfinishedRuns, FoldersThatEmptyGoWithTheMarker) {
  const std::string folder = "20260101-000000 Test (2)";
  writeBytes(server_.path("Envir/MonUseItems/a.txt"), "live a");
  killedRun(folder);
  hardLink(server_.path("Envir/MonUseItems/a.txt"), run(folder, "Envir/MonUseItems/a.txt"));
  EXPECT_EQ(startRun(), "");
  EXPECT_FALSE(pathExists(run(folder)));
  EXPECT_FALSE(pathExists(marker(folder)));
  EXPECT_EQ(readBytes(server_.path("Envir/MonUseItems/a.txt")), "live a");
}

// A marker counts only in the exact form a run of the tool writes, beside
// a folder of that name: every other is no run's, and nothing in its
// folder goes, not even what would be a false backup in a run's.
TEST_F(UnfinishedRuns, AForgedMarkerRemovesNothing) {
  writeBytes(server_.path("Envir/Merchant.txt"), "live list");
  writeBytes(server_.path("keep"), "live keep");
  for (const char* folder : {"AAAAAAAAAAAAAAA Test (zz)", "AAAAAAAAAAAAAAA Test", "20261399-000000 Test",
                             "20230229-120000 Test", "20260101-000000 Tester", "20260101-000000 Test (1)",
                             "20260101-000000 Test (101)", "20260101-000000 Dovrin"}) {
    killedRun(folder);
    hardLink(server_.path("Envir/Merchant.txt"), run(folder, "Envir/Merchant.txt"));
    writeBytes(run(folder, ".keep.tmp"), "keep");
  }
  // The exact form, but no folder beside it: a regular file, or nothing.
  writeBytes(run("20260101-000001 Test"), "not a folder");
  writeBytes(marker("20260101-000001 Test"), "");
  writeBytes(marker("20260101-000002 Test"), "");
  const std::set<std::string> before = entriesBelow(backups());
  EXPECT_EQ(startRun(), "");
  EXPECT_EQ(entriesBelow(backups()), before);
}

// A run folder that is a link, to the server directory or to a folder
// outside it, is left alone and logged: nothing it leads to goes.
TEST_F(UnfinishedRuns, ARunFolderThatIsALinkIsLeftAlone) {
  const std::string outside = server_.root + "/outside";
  writeBytes(outside + "/data/secret", "root only");
  fs::create_directory_symlink(outside + "/data", server_.path("data"));
  writeBytes(server_.path("Envir/Merchant.txt"), "live list");
  fs::create_directories(backups());
  struct Case {
    const char* folder;
    std::string target;
  };
  for (const Case& c : {Case{"20260101-000000 Test", ".."}, Case{"20260101-000001 Test", outside}}) {
    fs::create_directory_symlink(c.target, run(c.folder));
    writeBytes(marker(c.folder), "");
  }
  const std::set<std::string> serverBefore = entriesBelow(server_.mir200);
  const Text log = startRun();
  EXPECT_EQ(entriesBelow(server_.mir200), serverBefore);
  EXPECT_EQ(readBytes(outside + "/data/secret"), "root only");
  EXPECT_EQ(readBytes(server_.path("Envir/Merchant.txt")), "live list");
  for (const char* folder : {"20260101-000000 Test", "20260101-000001 Test"}) {
    EXPECT_NE(log.find(backupFolderGbk + "\\" + folder + kLinkLeftGbk), Text::npos) << folder;
  }
}

// A killed Dovrin or Kestrane run on a fixed name that is a link kept a
// link to the file the name leads to: that one is the live file.
TEST_F(UnfinishedRuns, ALinkedFixedNameIsComparedWithTheFileItNames) {
  const std::string folder = "20260101-000000 Test";
  writeBytes(server_.path("Envir/real.txt"), "live list");
  fs::create_symlink("real.txt", server_.path("Envir/Merchant.txt"));
  writeBytes(server_.path("Envir/old.txt"), "another file");
  fs::create_symlink("old.txt", server_.path("Envir/GroupItemList.txt"));
  killedRun(folder);
  hardLink(server_.path("Envir/real.txt"), run(folder, "Envir/Merchant.txt"));
  writeBytes(run(folder, "Envir/GroupItemList.txt"), "old list");  // a backup: stays
  EXPECT_EQ(startRun(), "");
  EXPECT_EQ(entriesBelow(run(folder)), (std::set<std::string>{"Envir/", "Envir/GroupItemList.txt"}));
  EXPECT_EQ(readBytes(server_.path("Envir/Merchant.txt")), "live list");
}

}  // namespace
