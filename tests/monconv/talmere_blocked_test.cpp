// A leftover temporary file that blocks the rewrite of a monster
// equipment file (not a regular file, or held by another program) is
// named in that file's log line, so the operator can find it; the file
// keeps its bytes and the others are converted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";

// Holds the file at `path` as another running program would: open
// without sharing on Windows, under an exclusive lock elsewhere.
struct HeldByAnotherProgram {
  explicit HeldByAnotherProgram(const std::string& path) {
#ifdef _WIN32
    handle = CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
#else
    descriptor = open(path.c_str(), O_RDWR);
    EXPECT_EQ(flock(descriptor, LOCK_EX | LOCK_NB), 0);
#endif
  }
  ~HeldByAnotherProgram() {
#ifdef _WIN32
    CloseHandle(handle);
#else
    close(descriptor);
#endif
  }
#ifdef _WIN32
  HANDLE handle;
#else
  int descriptor;
#endif
};

TEST(TalmereBlocked, ALeftoverTemporaryFileThatBlocksARewriteIsNamedInItsLogLine) {
  struct Case {
    const char* what;
    bool heldFile;  // a file held by another program; else a directory
  };
  for (const Case c : {Case{"a directory", false}, Case{"a file held by another program", true}}) {
    TempServer server;
    writeBytes(monsterFile(server, "good.txt"), sourceFile);
    writeBytes(monsterFile(server, "bad.txt"), sourceFile);
    const std::string temp = monsterFile(server, ".bad.txt.tmp");
    if (c.heldFile) {
      writeBytes(temp, "partial");
    } else {
      std::filesystem::create_directory(temp);
    }
    Text shown;
    {
      std::unique_ptr<HeldByAnotherProgram> held;
      if (c.heldFile) held = std::make_unique<HeldByAnotherProgram>(temp);
      runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    }
    EXPECT_EQ(readBytes(monsterFile(server, "bad.txt")), sourceFile) << c.what;
    EXPECT_NE(shown.find("bad.txt" + blockedGbk + ".bad.txt.tmp\r\n"), Text::npos) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile) << c.what;
    EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos) << c.what;
  }
}

}  // namespace
