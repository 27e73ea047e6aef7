// Talmere never damages a file and never reports a failure as success: a
// monster equipment file that can not be read whole, holds a zero byte, or
// can not be rewritten keeps its bytes and is logged as failed, while the
// other files are converted as usual.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_calls.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/faults.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";


// A server with good.txt and the file `name` of `content`; Talmere starts,
// `beforePress` runs, the start label is pressed once. Returns the log.
Text convertWith(TempServer& server, const std::string& name, const std::string& content,
                 std::function<void()> beforePress) {
  writeBytes(monsterFile(server, "good.txt"), sourceFile);
  writeBytes(monsterFile(server, name), content);
  Text shown;
  runTalmere(server, {inspect(std::move(beforePress)), pressStart(), readLogBox(&shown),
                      pressEsc(talmereMainWindow)});
  restoreFileSystem();
  return shown;
}

void expectLeftAsItWas(const TempServer& server, const Text& shown, const std::string& name,
                       const std::string& content, const Text& cause, const char* what) {
  EXPECT_EQ(readBytes(monsterFile(server, name)), content) << what;
  EXPECT_NE(shown.find(expectedFailureLine(name, cause)), Text::npos) << what << ": " << shown;
  EXPECT_NE(shown.find(expectedReport({.converted = 1, .failed = 1})), Text::npos) << what;
  EXPECT_EQ(shown.find(expectedLogLine(name)), Text::npos) << what;
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile) << what;
  EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos) << what;
  EXPECT_EQ(hostListingOrder(server).size(), 2u) << what;  // no temporary file left
}

struct FailureCase {
  const char* what;
  std::string content;
  std::function<void(const TempServer&)> beforePress;
  Text cause;  // what its line says
};

TEST(TalmereFailures, AFileThatCanNotBeConvertedKeepsItsBytesAndIsLoggedAsFailed) {
  const FailureCase cases[] = {
      {"read-only file", sourceFile,
       [](const TempServer& s) { std::filesystem::permissions(monsterFile(s, "bad.txt"), std::filesystem::perms::owner_read); },
       readOnlyGbk},
      {"zero byte inside", std::string("[BaseInfo]\r\nDressName=x\0Magic=y\r\n", 32), nullptr, zeroByteGbk},
      {"refused for reading", sourceFile,
       [](const TempServer&) { injectFault({.call = FileCall::Open, .error = EACCES, .pathEnding = "/bad.txt"}); },
       notReadableGbk},
      {"its write fails", sourceFile,
       [](const TempServer&) { injectFault({.call = FileCall::Write, .error = ENOSPC, .pathEnding = "bad.txt.tmp"}); },
       writeFailedGbk},
  };
  for (const FailureCase& c : cases) {
    ScopedFaults faults;
    TempServer server;
    const Text shown = convertWith(server, "bad.txt", c.content, [&] { if (c.beforePress) c.beforePress(server); });
    expectLeftAsItWas(server, shown, "bad.txt", c.content, c.cause, c.what);
  }
}

// Failures that hit every file alike: none is converted, none is damaged.
TEST(TalmereFailures, ARewriteThatFailsPartWayLeavesEveryFileAsItWas) {
  struct Injection {
    const char* what;
    void (*inject)();
    Text cause;
  };
  const Injection cases[] = {
      {"write fails after half", [] { injectFault({.call = FileCall::Write, .error = ENOSPC, .shortWrite = 10}); }, writeFailedGbk},
      {"flush fails", [] { injectFault({.call = FileCall::SyncFileSystem, .error = EIO}); }, writeFailedGbk},
      {"replacing the file fails", [] { injectFault({.call = FileCall::Replace, .error = EXDEV}); }, writeFailedGbk},
      {"reading fails", [] { injectFault({.call = FileCall::Read, .error = EIO}); }, notReadableGbk},
  };
  for (const Injection& c : cases) {
    ScopedFaults faults;
    TempServer server;
    writeBytes(monsterFile(server, "a.txt"), sourceFile);
    writeBytes(monsterFile(server, "b.txt"), sourceFile + sourceFile);
    Text shown;
    runTalmere(server, {inspect(c.inject), pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    Text lines;
    for (const std::string& name : hostListingOrder(server)) lines += expectedFailureLine(name, c.cause);
    EXPECT_EQ(shown, expectedBanner(2) + lines + expectedReport({.failed = 2})) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), sourceFile) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "b.txt")), sourceFile + sourceFile) << c.what;
  }
}

TEST(TalmereFailures, AFileThatVanishedIsNotCreatedAgain) {
  TempServer server;
  const Text shown = convertWith(server, "gone.txt", sourceFile,
                                 [&] { std::filesystem::remove(monsterFile(server, "gone.txt")); });
  EXPECT_FALSE(pathExists(monsterFile(server, "gone.txt")));
  EXPECT_NE(shown.find(expectedFailureLine("gone.txt", notReadableGbk)), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile);
}

// A named pipe listed as a monster file is logged as failed at once (no
// wait for a writer) and stays a pipe; the other files are converted.
TEST(TalmereFailures, ANamedPipeIsLoggedAsFailedWithoutWaiting) {
  TempServer server;
  writeBytes(monsterFile(server, "good.txt"), sourceFile);
  const std::string pipe = monsterFile(server, "pipe.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const Text shown = pressStartOnce(server);
  EXPECT_NE(shown.find(expectedFailureLine("pipe.txt", notRegularGbk)), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile);
  EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos);
  struct stat info;
  ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
