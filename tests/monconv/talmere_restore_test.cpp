// Talmere's backups put back by the README's own command, on Linux: a run
// folder copied over Mir200 gives the server back as it was (bytes, modes,
// owners, times), also after a run that was killed part way, whose
// folder the next run clears of what is no backup; and no backup is
// written into a directory without a write bit, even by root.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/file_calls.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/numbered_monster_files.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"
#include "tests/support/faults.h"

namespace {

namespace fs = std::filesystem;

void writeOldFiles(const TempServer& server) {
  for (int i = 0; i < kFiles; ++i) writeBytes(monsterFile(server, nameOf(i)), oldContent(i));
}

// What the server holds at one path: a file's bytes and time, and the
// mode and owner of every path. A directory's time is not compared: the
// run's own work in it (its temporary files, the backup folder in Mir200)
// sets it, and no restore takes that back.
struct PathState {
  std::string bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  int64_t modifiedNs = 0;
  bool operator==(const PathState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PathState& s) {
  return out << "mode " << std::oct << s.mode << std::dec << " owner " << s.owner << ":" << s.group << " time "
             << s.modifiedNs << " bytes " << s.bytes.size();
}

// Every path below Mir200 and Mir200 itself, the backup folder aside.
std::map<std::string, PathState> serverState(const TempServer& server) {
  std::map<std::string, PathState> paths;
  const auto look = [&](const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(lstat(path.c_str(), &s), 0) << path;
    PathState state{{}, s.st_mode, s.st_uid, s.st_gid, 0};
    if (S_ISREG(s.st_mode)) {
      state.bytes = readBytes(path.string());
      state.modifiedNs = int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec;
    }
    paths[fs::relative(path, server.mir200).string()] = state;
  };
  look(server.mir200);
  for (auto at = fs::recursive_directory_iterator(server.mir200); at != fs::recursive_directory_iterator(); ++at) {
    if (at->path() == backupsFolder(server)) {
      at.disable_recursion_pending();
      continue;
    }
    look(at->path());
  }
  return paths;
}

// The README's restore, run from Mir200; true when cp succeeded.
bool restoreRun(const TempServer& server, const std::string& run) {
  std::string command = "cd '";
  command.append(server.mir200).append("' && cp -a '转换备份/").append(run).append("/.' . 2>/dev/null");
  return std::system(command.c_str()) == 0;
}

void expectSameState(const std::map<std::string, PathState>& before, const std::map<std::string, PathState>& after) {
  EXPECT_EQ(before.size(), after.size());
  for (const auto& [path, state] : before) {
    const auto found = after.find(path);
    ASSERT_NE(found, after.end()) << path;
    EXPECT_EQ(found->second, state) << path;
  }
}

bool noLink(const char*, const char*) { return false; }

TEST(TalmereRestore, PuttingARunBackGivesTheServerBackAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another owner needs root";
  struct Case {
    const char* what;
    bool linksRefused;
  };
  for (const Case c : {Case{"backups by link", false}, Case{"backups by copy", true}}) {
    SCOPED_TRACE(c.what);
    TempServer server;
    writeOldFiles(server);
    writeBytes(monsterFile(server, "done.txt"), "[Info]\r\nUseItems0=x\r\n");
    // Modes and an owner other than those a new directory or file gets,
    // and times long past.
    const struct {
      std::string path;
      mode_t mode;
    } modes[] = {{server.mir200, 0750}, {server.envir, 0700}, {server.envir + "/MonUseItems", 0710},
                 {server.envir + "/UserData", 0750}};
    for (const auto& m : modes) ASSERT_EQ(chmod(m.path.c_str(), m.mode), 0);
    for (const auto& entry : fs::recursive_directory_iterator(server.mir200)) {
      ASSERT_EQ(lchown(entry.path().c_str(), 1234, 1234), 0);
      if (entry.is_regular_file()) {
        ASSERT_EQ(chmod(entry.path().c_str(), 0640), 0);
        const timespec past[2] = {{1600000000, 5}, {1600000000, 123456789}};
        ASSERT_EQ(utimensat(AT_FDCWD, entry.path().c_str(), past, 0), 0);
      }
    }
    ASSERT_EQ(lchown(server.mir200.c_str(), 1234, 1234), 0);
    const std::map<std::string, PathState> before = serverState(server);

    runTalmere(server, {inspect([&] {
                          if (c.linksRefused) fileSystem().link = noLink;
                        }),
                        pressStart(), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    ASSERT_EQ(backupRuns(server).size(), 1u);
    EXPECT_EQ(readBytes(monsterFile(server, nameOf(0))), newContent(0));
    ASSERT_TRUE(restoreRun(server, backupRuns(server)[0]));
    expectSameState(before, serverState(server));
  }
}

// Runs Talmere in a child process that is killed at its `rename`-th
// rename (a SIGKILL at that call).
void runKilledAtRename(const TempServer& server, int rename, bool linksRefused) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (linksRefused) injectFault({.call = FileCall::Link, .error = EXDEV});
    injectFault({.call = FileCall::Replace, .passes = rename - 1, .signal = SIGKILL});
    runHeadless(server.mir200, talmereProgram, {pressStart(), pressEsc(talmereMainWindow)});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed";
}

// A run killed at its fifth rename, then a second run: the first run's
// folder holds the old bytes of exactly the files it replaced (no link to
// a live file, no cut-off copy, no copy of a file it never replaced), and
// copying it back gives them back.
TEST(TalmereRestore, AKilledRunsFolderHoldsOnlyTrueBackupsAfterTheNextRun) {
  struct Case {
    const char* what;
    bool linksRefused;
    int replaced;  // files the killed run replaced
  };
  // A file backed up by a copy is two renames: its copy's, then its own.
  for (const Case c : {Case{"backups by link", false, 4}, Case{"backups by copy", true, 2}}) {
    SCOPED_TRACE(c.what);
    ScopedFaults faults;
    TempServer server;
    writeOldFiles(server);
    runKilledAtRename(server, 5, c.linksRefused);
    const std::vector<std::string> killed = backupRuns(server);
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(unfinishedRuns(server), killed);
    const std::vector<std::string> replaced = replacedFiles(server);
    ASSERT_EQ(replaced.size(), static_cast<std::size_t>(c.replaced));

    Text shown;
    runTalmere(server, {inspect([&] {
                          if (c.linksRefused) fileSystem().link = noLink;
                        }),
                        pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    EXPECT_TRUE(unfinishedRuns(server).empty());
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(readBytes(monsterFile(server, nameOf(i))), newContent(i)) << i;
    const std::string& first = killed[0];
    EXPECT_EQ(filesBelow(backupOf(server, first, "")), replaced);
    for (const std::string& kept : filesBelow(backupOf(server, first, ""))) {
      const int i = std::stoi(kept.substr(std::string("Envir/MonUseItems/m").size()));
      EXPECT_EQ(readBytes(backupOf(server, first, kept)), oldContent(i)) << kept;
    }
    ASSERT_TRUE(restoreRun(server, first));
    for (int i = 0; i < kFiles; ++i) {
      const bool wasReplaced =
          std::find(replaced.begin(), replaced.end(), relativeOf(i)) != replaced.end();
      EXPECT_EQ(readBytes(monsterFile(server, nameOf(i))), wasReplaced ? oldContent(i) : newContent(i)) << i;
    }
  }
}

// Mir200 (where the backup folder would be made) or the backup folder at
// mode 0555: read-only even for root, as a monster file's directory is.
TEST(TalmereRestore, NoBackupIsWrittenIntoADirectoryWithoutAWriteBit) {
  struct Case {
    const char* what;
    bool backupsFolderExists;
    const char* readOnly;  // relative to Mir200
  };
  for (const Case c : {Case{"Mir200", false, "."}, Case{"转换备份", true, "转换备份"}}) {
    SCOPED_TRACE(c.what);
    TempServer server;
    writeBytes(monsterFile(server, "a.txt"), oldContent(0));
    if (c.backupsFolderExists) fs::create_directory(backupsFolder(server));
    ASSERT_EQ(chmod(server.path(c.readOnly).c_str(), 0555), 0);
    const Text shown = pressStartOnce(server);
    chmod(server.path(c.readOnly).c_str(), 0755);
    EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), oldContent(0));
    // The file's line names the backup that could not be made, then the report.
    const Text failed = expectedBanner(1) + "a.txt" + failedGbk + backupFailedGbk;
    EXPECT_EQ(shown.substr(0, failed.size()), failed);
    EXPECT_TRUE(shown.ends_with(expectedReport({.failed = 1})));
    EXPECT_TRUE(backupRuns(server).empty());
  }
}

}  // namespace
