// Talmere never damages a file and never reports a failure as success: a
// monster equipment file that can not be read whole, holds a zero byte, or
// can not be rewritten keeps its bytes and is logged as failed, while the
// other files are converted as usual.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "common/files/file_system.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";

// Puts the host's own calls back when a test has replaced some.
struct RestoreFileSystem {
  ~RestoreFileSystem() { restoreFileSystem(); }
};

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
                       const std::string& content, const char* what) {
  EXPECT_EQ(readBytes(monsterFile(server, name)), content) << what;
  EXPECT_NE(shown.find(expectedLogLine(name, false)), Text::npos) << what;
  EXPECT_EQ(shown.find(expectedLogLine(name, true)), Text::npos) << what;
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile) << what;
  EXPECT_NE(shown.find(expectedLogLine("good.txt", true)), Text::npos) << what;
  EXPECT_EQ(hostListingOrder(server).size(), 2u) << what;  // no temporary file left
}

ssize_t writeNoSpace(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
ssize_t writeHalfThenNoSpace(int fd, const void* buffer, size_t size) {
  static bool wroteHalf = false;
  wroteHalf = !wroteHalf;
  if (!wroteHalf) return writeNoSpace(fd, buffer, size);
  return hostFileSystem().write(fd, buffer, size > 1 ? size / 2 : size);
}
int fsyncFails(int) {
  errno = EIO;
  return -1;
}
int renameFails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}
// Refuses reading the file named bad.txt, as for a file readable by nobody.
int openBadForReadingRefused(const char* path, int flags, mode_t mode) {
  const std::string_view host(path);
  if ((flags & O_ACCMODE) == O_RDONLY && host.ends_with("/bad.txt")) {
    errno = EACCES;
    return -1;
  }
  return hostFileSystem().open(path, flags, mode);
}
// Writes to whatever was last opened for writing under a name holding
// "bad.txt" (the file itself, or the temporary file beside it) fail.
int badFileForWriting = -1;
int openRecordingBadForWriting(const char* path, int flags, mode_t mode) {
  const int fd = hostFileSystem().open(path, flags, mode);
  if ((flags & O_ACCMODE) != O_RDONLY && std::string_view(path).find("bad.txt") != std::string_view::npos) {
    badFileForWriting = fd;
  } else if (fd == badFileForWriting) {
    badFileForWriting = -1;  // the number was closed and is reused for another file
  }
  return fd;
}
ssize_t writeToBadFails(int fd, const void* buffer, size_t size) {
  if (fd >= 0 && fd == badFileForWriting) return writeNoSpace(fd, buffer, size);
  return hostFileSystem().write(fd, buffer, size);
}
ssize_t readFails(int, void*, size_t) {
  errno = EIO;
  return -1;
}

struct FailureCase {
  const char* what;
  std::string content;
  std::function<void(const TempServer&)> beforePress;
};

TEST(TalmereFailures, AFileThatCanNotBeConvertedKeepsItsBytesAndIsLoggedAsFailed) {
  RestoreFileSystem restore;
  const FailureCase cases[] = {
      {"read-only file", sourceFile,
       [](const TempServer& s) { std::filesystem::permissions(monsterFile(s, "bad.txt"), std::filesystem::perms::owner_read); }},
      {"zero byte inside", std::string("[BaseInfo]\r\nDressName=x\0Magic=y\r\n", 32), nullptr},
      {"refused for reading", sourceFile, [](const TempServer&) { fileSystem().open = openBadForReadingRefused; }},
      {"its write fails", sourceFile,
       [](const TempServer&) {
         fileSystem().open = openRecordingBadForWriting;
         fileSystem().write = writeToBadFails;
       }},
  };
  for (const FailureCase& c : cases) {
    TempServer server;
    const Text shown = convertWith(server, "bad.txt", c.content, [&] { if (c.beforePress) c.beforePress(server); });
    expectLeftAsItWas(server, shown, "bad.txt", c.content, c.what);
  }
}

// Failures that hit every file alike: none is converted, none is damaged.
TEST(TalmereFailures, ARewriteThatFailsPartWayLeavesEveryFileAsItWas) {
  RestoreFileSystem restore;
  struct Injection {
    const char* what;
    void (*inject)();
  };
  const Injection cases[] = {
      {"write fails after half", [] { fileSystem().write = writeHalfThenNoSpace; }},
      {"flush fails", [] { fileSystem().fsync = fsyncFails; }},
      {"replacing the file fails", [] { fileSystem().rename = renameFails; }},
      {"reading fails", [] { fileSystem().read = readFails; }},
  };
  for (const Injection& c : cases) {
    TempServer server;
    writeBytes(monsterFile(server, "a.txt"), sourceFile);
    writeBytes(monsterFile(server, "b.txt"), sourceFile + sourceFile);
    Text shown;
    runTalmere(server, {inspect(c.inject), pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    Text lines;
    for (const std::string& name : hostListingOrder(server)) lines += expectedLogLine(name, false);
    EXPECT_EQ(shown, expectedBanner(2) + lines) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), sourceFile) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "b.txt")), sourceFile + sourceFile) << c.what;
  }
}

TEST(TalmereFailures, AFileThatVanishedIsNotCreatedAgain) {
  TempServer server;
  const Text shown = convertWith(server, "gone.txt", sourceFile,
                                 [&] { std::filesystem::remove(monsterFile(server, "gone.txt")); });
  EXPECT_FALSE(pathExists(monsterFile(server, "gone.txt")));
  EXPECT_NE(shown.find(expectedLogLine("gone.txt", false)), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile);
}

}  // namespace
