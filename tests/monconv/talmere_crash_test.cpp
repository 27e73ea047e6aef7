// Talmere over a run of several batches when something fails or the
// program is killed part way: every file holds exactly its old bytes or
// exactly its new bytes, the log says which, lines in listing order, a
// log line appears only once its file is in place, and a temporary file
// left by a killed run never matches *.txt and is gone after the next run.
// Every file replaced has its old bytes in a backup, and a backup is
// absent or complete, whatever fails and wherever the run is killed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/file_calls.h"
#include "common/files/files.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"
#include "tests/support/faults.h"

namespace {

// A full batch and a part of a second.
const int kFiles = static_cast<int>(batchFileLimit()) + 40;

std::string oldContent(int i) {
  return "[BaseInfo]\r\nName=m" + std::to_string(i) + "\r\nDressName=x\r\nMagic=y\r\n";
}
std::string newContent(int i) {
  return "[Info]\r\nName=m" + std::to_string(i) + "\r\nUseItems0=x\r\nUseSkill=y\r\n";
}
std::string nameOf(int i) {
  std::string name = std::to_string(i);
  name.insert(0, 1, 'm');
  return name.append(".txt");
}

void writeOldFiles(const TempServer& server) {
  for (int i = 0; i < kFiles; ++i) writeBytes(monsterFile(server, nameOf(i)), oldContent(i));
}

// Every file old or new, whole; returns the log lines that say which, in
// listing order, and counts the files of each kind. An old file's line
// says that its write failed, or `otherCause` where `shown` holds that.
Text checkEveryFileOldOrNew(const TempServer& server, int* converted, int* failed, const Text& shown = {},
                            const Text& otherCause = {}) {
  *converted = 0;
  *failed = 0;
  Text lines;
  const std::vector<std::string> listed = hostListingOrder(server);
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(kFiles));  // no temporary file among them
  for (const std::string& name : listed) {
    const int i = std::stoi(name.substr(1));
    const std::string bytes = readBytes(monsterFile(server, name));
    const bool isNew = bytes == newContent(i);
    EXPECT_TRUE(isNew || bytes == oldContent(i)) << name << " holds " << bytes;
    ++(isNew ? *converted : *failed);
    const bool other = !otherCause.empty() && shown.find(expectedFailureLine(name, otherCause)) != Text::npos;
    lines += isNew ? expectedLogLine(name) : expectedFailureLine(name, other ? otherCause : writeFailedGbk);
  }
  return lines;
}

// Every file below a run folder is the whole old content of one monster
// file, at its relative path; every file that holds its new bytes has
// such a backup (one, unless a killed run kept one too), and, unless a run
// was killed, no file that holds its old bytes has one and no copy in the
// making is left. A killed run may leave the backup of a file it did not
// replace, and a copy cut off under its temporary name, never under the
// backup's own.
void checkBackups(const TempServer& server, bool killed) {
  std::vector<int> backups(static_cast<std::size_t>(kFiles), 0);
  for (const std::string& run : backupRuns(server)) {
    for (const std::string& kept : filesBelow(backupOf(server, run, ""))) {
      if (killed && kept.starts_with("Envir/MonUseItems/.m") && kept.ends_with(".txt.tmp")) continue;
      const std::string prefix = "Envir/MonUseItems/m";
      ASSERT_TRUE(kept.starts_with(prefix) && kept.ends_with(".txt")) << run << " holds " << kept;
      const int i = std::stoi(kept.substr(prefix.size()));
      EXPECT_EQ(readBytes(backupOf(server, run, kept)), oldContent(i)) << run << "/" << kept;
      ++backups[static_cast<std::size_t>(i)];
    }
  }
  for (int i = 0; i < kFiles; ++i) {
    const bool isNew = readBytes(monsterFile(server, nameOf(i))) == newContent(i);
    const int kept = backups[static_cast<std::size_t>(i)];
    if (isNew) {
      EXPECT_TRUE(kept == 1 || (killed && kept > 1)) << nameOf(i) << " was replaced, backups: " << kept;
    } else if (!killed) {
      EXPECT_EQ(kept, 0) << nameOf(i) << " was not replaced";
    }
  }
}

// The log line of the one run folder, when the run replaced anything.
Text backupLineIfAny(const TempServer& server, int converted) {
  if (converted == 0) return {};
  EXPECT_EQ(backupRuns(server).size(), 1u);
  return backupRuns(server).empty() ? Text() : expectedBackupLine(backupRuns(server)[0]);
}

std::vector<std::string> temporaryFiles(const TempServer& server) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(server.envir + "/MonUseItems")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

struct FaultCase {
  const char* what;
  std::vector<Fault> faults;
  int failed;                // files expected to keep their old bytes
  bool backupFails = false;  // some of those failed for their backup, not their write
};

// The cause in the line of a file whose backup could not be made in the
// run folder that kept the others.
Text backupCause(const TempServer& server) {
  const std::vector<std::string> runs = backupRuns(server);
  return backupFailedGbk + backupFolderGbk + "\\" + (runs.empty() ? std::string() : runs[0]);
}

// Runs Talmere over a full batch and a part with the faults of each case
// armed: each file old or new, whole, with its backup when replaced, and
// the log says which, ending with where the backups lie.
void checkFaultCases(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    ScopedFaults faults;
    TempServer server;
    writeOldFiles(server);
    Text shown;
    const HeadlessRun run = runTalmere(server, {inspect([&] {
                                                  for (const Fault& fault : c.faults) injectFault(fault);
                                                }),
                                                pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    int converted = 0;
    int failed = 0;
    const Text lines =
        checkEveryFileOldOrNew(server, &converted, &failed, shown, c.backupFails ? backupCause(server) : Text());
    checkBackups(server, false);
    EXPECT_EQ(shown, expectedBanner(kFiles) + lines + expectedReport({.converted = converted, .failed = failed}) +
                         backupLineIfAny(server, converted))
        << c.what;
    EXPECT_EQ(failed, c.failed) << c.what;
    EXPECT_TRUE(temporaryFiles(server).empty()) << c.what;
    EXPECT_GE(run.progressShown, 2) << c.what;  // at least once per batch
  }
}

const Fault linksRefused{.call = FileCall::Link, .error = EXDEV};

TEST(TalmereCrashSafety, AFailureAtAnyStepLeavesEachFileOldOrNewAndTheLogSaysWhich) {
  checkFaultCases({
      {"one file's write", {{.call = FileCall::Write, .error = ENOSPC, .pathEnding = "/.m7.txt.tmp"}}, 1},
      {"disk full in the middle of the second batch",
       {{.call = FileCall::Write, .error = ENOSPC, .passes = static_cast<int>(batchFileLimit()) + 30}}, 10},
      {"temporary file refused from the 100th on",
       {{.call = FileCall::Open, .error = EDQUOT, .passes = 100, .pathEnding = ".tmp"}}, kFiles - 100},
      {"flush of the second batch", {{.call = FileCall::SyncFileSystem, .error = EIO, .passes = 1}}, 40},
      {"one file's rename", {{.call = FileCall::Replace, .error = EIO, .pathEnding = "/m9.txt"}}, 1},
      {"renames from the middle of the second batch on",
       {{.call = FileCall::Replace, .error = EIO, .passes = static_cast<int>(batchFileLimit()) + 10}}, 30},
  });
}

// Where links are refused (another volume, FAT), each backup is a copy.
TEST(TalmereCrashSafety, ABackupThatCanNotBeMadeLeavesItsFileOld) {
  checkFaultCases({
      // Each file's new content is one write, its copy another.
      {"links refused: every backup a copy", {linksRefused}, 0},
      {"links refused, one file's copy can not be made",
       {{.call = FileCall::Link, .error = EPERM, .pathEnding = "/m7.txt"},
        {.call = FileCall::Open, .error = EACCES, .passes = 1, .pathEnding = "/.m7.txt.tmp"}}, 1, true},
      {"links refused, the disk full during the 100th copy",
       {linksRefused, {.call = FileCall::Write, .error = ENOSPC, .passes = 2 * 99 + 1, .shortWrite = 10}},
       kFiles - 99, true},
      {"links refused, a copy's flush fails",
       {linksRefused, {.call = FileCall::Flush, .error = EIO, .passes = 5, .once = true}}, 1, true},
  });
}

// Looks at the log box at the moment each file is renamed into place.
std::vector<std::string> renamedWhileLogged;  // files whose line was there before their rename
bool renameWatchingLog(const char* from, const char* to) {
  const std::string target(to);
  const std::string name = target.substr(target.rfind('/') + 1);
  if (getText(logBox).find(expectedLogLine(name)) != Text::npos) renamedWhileLogged.push_back(name);
  return hostFileSystem().replace(from, to);
}

TEST(TalmereCrashSafety, AFilesLineAppearsOnlyAfterItIsInPlace) {
  TempServer server;
  writeOldFiles(server);
  renamedWhileLogged.clear();
  Text shown;
  runTalmere(server, {inspect([] { fileSystem().replace = renameWatchingLog; }), pressStart(),
                      readLogBox(&shown), pressEsc(talmereMainWindow)});
  restoreFileSystem();
  int converted = 0;
  int failed = 0;
  const Text lines = checkEveryFileOldOrNew(server, &converted, &failed);
  EXPECT_EQ(shown, expectedBanner(kFiles) + lines + expectedReport({.converted = kFiles}) +
                       backupLineIfAny(server, converted));
  EXPECT_EQ(converted, kFiles);
  EXPECT_TRUE(renamedWhileLogged.empty()) << renamedWhileLogged.front();
}

// Runs Talmere in a child process that is killed by `fault` (a SIGKILL at
// that call) or, with no fault, by the parent once the first temporary
// files exist. The child must really have died by SIGKILL.
void runKilled(const TempServer& server, const std::vector<Fault>& faults) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (const Fault& fault : faults) injectFault(fault);
    runHeadless(server.mir200, talmereProgram, {pressStart(), pressEsc(talmereMainWindow)});
    _exit(0);
  }
  if (faults.empty()) {
    while (temporaryFiles(server).empty()) usleep(200);
    kill(child, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed";
}

struct KillCase {
  const char* what;
  std::vector<Fault> faults;  // none: killed by another program
};

// Each file old or new after a run killed as each case says, the backups
// absent or complete, and the next run finishes the work and cleans up.
void checkKillCases(const std::vector<KillCase>& cases) {
  for (const KillCase& c : cases) {
    ScopedFaults faults;
    TempServer server;
    writeOldFiles(server);
    runKilled(server, c.faults);
    int converted = 0;
    int failed = 0;
    checkEveryFileOldOrNew(server, &converted, &failed);
    checkBackups(server, true);
    EXPECT_GT(failed, 0) << c.what;
    EXPECT_FALSE(temporaryFiles(server).empty()) << c.what << ": a killed run leaves its temporary files";

    const Text shown = pressStartOnce(server);
    checkEveryFileOldOrNew(server, &converted, &failed);
    checkBackups(server, true);
    EXPECT_EQ(converted, kFiles) << c.what;
    EXPECT_TRUE(temporaryFiles(server).empty()) << c.what << ": the next run removes them";
  }
}

const int middle = static_cast<int>(batchFileLimit()) + 20;

TEST(TalmereCrashSafety, AKilledRunLeavesEachFileOldOrNewAndTheNextRunCleansUp) {
  checkKillCases({
      {"while writing the second batch", {{.call = FileCall::Write, .passes = middle, .signal = SIGKILL}}},
      {"at the flush of the second batch", {{.call = FileCall::SyncFileSystem, .passes = 1, .signal = SIGKILL}}},
      {"in the middle of the renames", {{.call = FileCall::Replace, .passes = middle, .signal = SIGKILL}}},
      {"by another program, any time", {}},
  });
}

TEST(TalmereCrashSafety, AKilledRunLeavesEachBackupAbsentOrComplete) {
  checkKillCases({
      {"at a backup's link", {{.call = FileCall::Link, .passes = middle, .signal = SIGKILL}}},
      // Each file's new content is one write, its copy another; each file
      // replaced is two renames, its copy's and its own.
      {"links refused, while writing a copy",
       {linksRefused, {.call = FileCall::Write, .passes = 2 * middle + 1, .signal = SIGKILL}}},
      {"links refused, at a copy's flush", {linksRefused, {.call = FileCall::Flush, .passes = 30, .signal = SIGKILL}}},
      {"links refused, at a copy's rename", {linksRefused, {.call = FileCall::Replace, .passes = 2 * 40, .signal = SIGKILL}}},
  });
}

}  // namespace
