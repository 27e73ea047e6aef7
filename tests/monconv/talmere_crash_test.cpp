// Talmere over a run of several batches when something fails or the
// program is killed part way: every file holds exactly its old bytes or
// exactly its new bytes, the log says which, lines in listing order, a
// log line appears only once its file is in place, and a temporary file
// left by a killed run never matches *.txt and is gone after the next run.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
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
// listing order, and counts the files of each kind.
Text checkEveryFileOldOrNew(const TempServer& server, int* converted, int* failed) {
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
    lines += expectedLogLine(name, isNew);
  }
  return lines;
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
  Fault fault;
  int failed;  // files expected to keep their old bytes
};

TEST(TalmereCrashSafety, AFailureAtAnyStepLeavesEachFileOldOrNewAndTheLogSaysWhich) {
  const FaultCase cases[] = {
      {"one file's write", {.call = SysCall::Write, .error = ENOSPC, .pathEnding = "/.m7.txt.tmp"}, 1},
      {"disk full in the middle of the second batch",
       {.call = SysCall::Write, .error = ENOSPC, .passes = static_cast<int>(batchFileLimit()) + 30}, 10},
      {"temporary file refused from the 100th on",
       {.call = SysCall::Open, .error = EDQUOT, .passes = 100, .pathEnding = ".tmp"}, kFiles - 100},
      {"flush of the second batch", {.call = SysCall::SyncFileSystem, .error = EIO, .passes = 1}, 40},
      {"one file's rename", {.call = SysCall::Rename, .error = EIO, .pathEnding = "/m9.txt"}, 1},
      {"renames from the middle of the second batch on",
       {.call = SysCall::Rename, .error = EIO, .passes = static_cast<int>(batchFileLimit()) + 10}, 30},
  };
  for (const FaultCase& c : cases) {
    ScopedFaults faults;
    TempServer server;
    writeOldFiles(server);
    Text shown;
    const HeadlessRun run = runTalmere(
        server, {inspect([&] { injectFault(c.fault); }), pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    int converted = 0;
    int failed = 0;
    const Text lines = checkEveryFileOldOrNew(server, &converted, &failed);
    EXPECT_EQ(shown, expectedBanner(kFiles) + lines) << c.what;
    EXPECT_EQ(failed, c.failed) << c.what;
    EXPECT_TRUE(temporaryFiles(server).empty()) << c.what;
    EXPECT_GE(run.progressShown, 2) << c.what;  // at least once per batch
  }
}

// Looks at the log box at the moment each file is renamed into place.
std::vector<std::string> renamedWhileLogged;  // files whose line was there before their rename
bool renameWatchingLog(const char* from, const char* to) {
  const std::string target(to);
  const std::string name = target.substr(target.rfind('/') + 1);
  if (getText(logBox).find(expectedLogLine(name, true)) != Text::npos) renamedWhileLogged.push_back(name);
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
  EXPECT_EQ(shown, expectedBanner(kFiles) + checkEveryFileOldOrNew(server, &converted, &failed));
  EXPECT_EQ(converted, kFiles);
  EXPECT_TRUE(renamedWhileLogged.empty()) << renamedWhileLogged.front();
}

// Runs Talmere in a child process that is killed by `fault` (a SIGKILL at
// that call) or, with no fault, by the parent once the first temporary
// files exist. The child must really have died by SIGKILL.
void runKilled(const TempServer& server, const Fault* fault) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (fault) injectFault(*fault);
    runHeadless(server.mir200, talmereProgram, {pressStart(), pressEsc(talmereMainWindow)});
    _exit(0);
  }
  if (!fault) {
    while (temporaryFiles(server).empty()) usleep(200);
    kill(child, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed";
}

struct KillCase {
  const char* what;
  std::optional<Fault> fault;
};

TEST(TalmereCrashSafety, AKilledRunLeavesEachFileOldOrNewAndTheNextRunCleansUp) {
  const int middle = static_cast<int>(batchFileLimit()) + 20;
  const KillCase cases[] = {
      {"while writing the second batch", Fault{.call = SysCall::Write, .passes = middle, .signal = SIGKILL}},
      {"at the flush of the second batch", Fault{.call = SysCall::SyncFileSystem, .passes = 1, .signal = SIGKILL}},
      {"in the middle of the renames", Fault{.call = SysCall::Rename, .passes = middle, .signal = SIGKILL}},
      {"by another program, any time", std::nullopt},
  };
  for (const KillCase& c : cases) {
    ScopedFaults faults;
    TempServer server;
    writeOldFiles(server);
    runKilled(server, c.fault ? &*c.fault : nullptr);
    int converted = 0;
    int failed = 0;
    checkEveryFileOldOrNew(server, &converted, &failed);
    EXPECT_GT(failed, 0) << c.what;
    EXPECT_FALSE(temporaryFiles(server).empty()) << c.what << ": a killed run leaves its temporary files";

    Text shown;
    runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    checkEveryFileOldOrNew(server, &converted, &failed);
    EXPECT_EQ(converted, kFiles) << c.what;
    EXPECT_TRUE(temporaryFiles(server).empty()) << c.what << ": the next run removes them";
  }
}

}  // namespace
