// Talmere run as root (as operators often start it) in a Mir200 whose
// owner may plant links and race the run, on Linux: a run folder planted
// as a link with its marker changes nothing outside 转换备份 and nothing in
// it that is no false backup; a run folder replaced by a link between its
// creation and its mode change gives nothing outside its mode or owner; the
// folder of all backups takes Mir200's mode and owner.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_calls.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "[BaseInfo]\r\nDressName=a\r\nMagic=b\r\n";
const std::string kNew = "[Info]\r\nUseItems0=a\r\nUseSkill=b\r\n";

// " 是链接，未清理" in GBK.
const Text kLinkLeftGbk = " \xCA\xC7\xC1\xB4\xBD\xD3\xA3\xAC\xCE\xB4\xC7\xE5\xC0\xED\r\n";

struct Entry {
  std::string bytes;
  std::string link;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "mode " << std::oct << e.mode << std::dec << " owner " << e.owner << ":" << e.group << " link '"
             << e.link << "' bytes " << e.bytes.size();
}

// Every path below `directory` and the directory itself, links not
// followed, with `skipped` (and what is below it) left out.
std::map<std::string, Entry> treeOf(const std::string& directory, const std::string& skipped = "") {
  std::map<std::string, Entry> tree;
  const auto look = [&](const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(lstat(path.c_str(), &s), 0) << path;
    Entry entry{{}, {}, s.st_mode, s.st_uid, s.st_gid};
    if (S_ISREG(s.st_mode)) entry.bytes = readBytes(path.string());
    if (S_ISLNK(s.st_mode)) entry.link = fs::read_symlink(path).string();
    tree[path.lexically_relative(directory).string()] = entry;
  };
  look(directory);
  for (auto at = fs::recursive_directory_iterator(directory); at != fs::recursive_directory_iterator(); ++at) {
    if (!skipped.empty() && at->path() == skipped) {
      at.disable_recursion_pending();
      continue;
    }
    look(at->path());
  }
  return tree;
}

TEST(TalmerePlantedLinks, APlantedRunFolderLinkAndMarkerChangeNothing) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  writeBytes(server.envir + "/Merchant.txt", kOld);
  pressStartOnce(server);  // one real run: 转换备份 exists
  ASSERT_EQ(readBytes(monsterFile(server, "a.txt")), kNew);
  const std::string outside = server.root + "/outside";
  writeBytes(outside + "/data/secret", "root only");
  fs::create_directory_symlink(outside + "/data", server.path("data"));
  struct Plant {
    const char* folder;
    std::string target;
  };
  for (const Plant& p : {Plant{"20260101-000000 Talmere", ".."}, Plant{"20260101-000001 Talmere", outside}}) {
    fs::create_directory_symlink(p.target, backupsFolder(server) + "/" + p.folder);
    writeBytes(backupsFolder(server) + "/." + p.folder + ".unfinished", "");
  }
  const auto serverBefore = treeOf(server.mir200, backupsFolder(server));
  const auto backupsBefore = treeOf(backupsFolder(server));
  const auto outsideBefore = treeOf(outside);

  const Text shown = pressStartOnce(server);
  EXPECT_EQ(treeOf(server.mir200, backupsFolder(server)), serverBefore);
  EXPECT_EQ(treeOf(backupsFolder(server)), backupsBefore);
  EXPECT_EQ(treeOf(outside), outsideBefore);
  for (const char* folder : {"20260101-000000 Talmere", "20260101-000001 Talmere"}) {
    EXPECT_NE(shown.find(backupFolderGbk + "\\" + folder + kLinkLeftGbk), Text::npos) << folder;
  }
  EXPECT_TRUE(shown.find(expectedTargetFormLine("a.txt")) != Text::npos);
}

// The race of the owner of Mir200 against a root run: the run folder just
// made is renamed away and a link to a root-only folder put in its place,
// right after the mkdir (the call table's makeDirectory stands for it).
std::string raceTarget;
FileResult makeThenSwap(const char* path) {
  const FileResult made = hostFileSystem().makeDirectory(path);
  const std::string name = path;
  if (made == FileResult::Done && name.ends_with(" Talmere")) {
    fs::rename(name, name + " moved");
    fs::create_directory_symlink(raceTarget, name);
  }
  return made;
}

TEST(TalmerePlantedLinks, ARunFolderSwappedForALinkGivesNothingOutsideAway) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another owner needs root";
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  raceTarget = server.root + "/rootonly";
  writeBytes(raceTarget + "/secret", "root only");
  ASSERT_EQ(chmod(raceTarget.c_str(), 0700), 0);
  ASSERT_EQ(chmod((raceTarget + "/secret").c_str(), 0600), 0);
  // Mir200 as the server's account has it: what a run folder would take.
  for (const auto& entry : fs::recursive_directory_iterator(server.mir200)) {
    ASSERT_EQ(lchown(entry.path().c_str(), 1234, 1234), 0);
  }
  ASSERT_EQ(lchown(server.mir200.c_str(), 1234, 1234), 0);
  ASSERT_EQ(chmod(server.mir200.c_str(), 0751), 0);
  const auto outsideBefore = treeOf(raceTarget);

  runTalmere(server, {inspect([] { fileSystem().makeDirectory = makeThenSwap; }), pressStart(),
                      pressEsc(talmereMainWindow)});
  restoreFileSystem();
  EXPECT_EQ(treeOf(raceTarget), outsideBefore);
  struct stat s {};
  ASSERT_EQ(stat(raceTarget.c_str(), &s), 0);
  EXPECT_EQ(s.st_uid, 0u);
  EXPECT_EQ(s.st_mode & 07777, 0700u);
}

// A root run in a Mir200 of another account: the folder of all backups
// and the run folder in it take Mir200's mode and owner.
TEST(TalmerePlantedLinks, TheBackupsFolderTakesTheServerDirectorysModeAndOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another owner needs root";
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  ASSERT_EQ(lchown(server.mir200.c_str(), 1234, 1235), 0);
  ASSERT_EQ(chmod(server.mir200.c_str(), 0751), 0);
  pressStartOnce(server);
  ASSERT_EQ(backupRuns(server).size(), 1u);
  for (const std::string& folder : {backupsFolder(server), backupsFolder(server) + "/" + backupRuns(server)[0]}) {
    struct stat s {};
    ASSERT_EQ(lstat(folder.c_str(), &s), 0) << folder;
    EXPECT_EQ(s.st_uid, 1234u) << folder;
    EXPECT_EQ(s.st_gid, 1235u) << folder;
    EXPECT_EQ(s.st_mode & 07777, 0751u) << folder;
  }
}

}  // namespace
