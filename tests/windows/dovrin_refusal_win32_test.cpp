// Dovrin on Windows with a merchant list it can not replace: read-only, held
// open by another program, or a disk that fills up while the new list is
// written. Each keeps every byte, and the operator is told so. Without
// .\Envir the operator is told that the directory is missing.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/play.h"

namespace {

// The GBK bytes of "无法写入" ("can not write"), which the message holds.
const std::string kCanNotWrite = "\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB";

int64_t diskFull(FileHandle, const void*, std::size_t) { return -1; }

struct Refusal {
  const char* name;
  // Makes the list at `path` unwritable; returns a handle to close after
  // the run, or INVALID_HANDLE_VALUE.
  HANDLE (*arrange)(const std::wstring& path);
};

const Refusal kRefusals[] = {
    {"read-only attribute",
     [](const std::wstring& path) {
       SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
       return INVALID_HANDLE_VALUE;
     }},
    {"held open by another program",
     [](const std::wstring& path) {
       return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                          nullptr);
     }},
    {"full disk",
     [](const std::wstring&) {
       fileSystem().write = diskFull;
       return INVALID_HANDLE_VALUE;
     }},
};

TEST(DovrinRefusalWin32, AnUnwritableListKeepsEveryByteAndTheOperatorIsTold) {
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.name);
    TempServer server;
    const std::string list = "a b c\r\n";
    writeBytes(merchantListPath(server), list);
    const std::wstring path = std::filesystem::path(merchantListPath(server)).wstring();
    const HANDLE held = refusal.arrange(path);
    const HeadlessRun run = play(server.mir200, dovrinProgram,
                                 {pressLabel(startLabel), dismissMessage(),
                                  pressEsc(dovrinMainWindow)});
    restoreFileSystem();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find(kCanNotWrite), std::string::npos);
    EXPECT_EQ(readBytes(merchantListPath(server)), list);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Started outside a server directory: the operator is told that .\Envir
// is missing, and no directory or file is made.
TEST(DovrinRefusalWin32, WithoutEnvirTheOperatorIsToldTheDirectoryIsMissing) {
  TempServer server;
  std::filesystem::remove_all(std::filesystem::path(server.envir));
  const HeadlessRun run = play(server.mir200, dovrinProgram,
                               {pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  EXPECT_EQ(run.messages, std::vector<Text>{dovrinTexts().noEnvir});
  EXPECT_FALSE(pathExists(server.envir));
}

}  // namespace
