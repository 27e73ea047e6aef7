// Talmere on Windows after a run that was killed at its fifth rename (the
// rename of the call table ends the process there, in a child process
// that runs this suite's helper test): the next run clears the killed
// run's folder of the live files it held, so that it keeps the old bytes
// of exactly the files the killed run replaced, and the README's xcopy
// of it gives those back.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/numbered_monster_files.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

constexpr const char* kServerVariable = "TALMERE_KILLED_RUN_MIR200";

int renames = 0;
bool killedAtTheFifth(const char* from, const char* to) {
  if (++renames == 5) TerminateProcess(GetCurrentProcess(), 9);
  return hostFileSystem().replace(from, to);
}

// The child's part: Talmere run in the server the parent named, killed at
// its fifth rename. Run only by the test below, in a process of its own.
TEST(TalmereKilledRunWin32, DISABLED_RunKilledAtTheFifthRename) {
  const char* mir200 = std::getenv(kServerVariable);
  ASSERT_NE(mir200, nullptr);
  fileSystem().replace = killedAtTheFifth;
  runHeadless(mir200, talmereProgram, {pressStart(), pressEsc(talmereMainWindow)});
}

// Runs the child's part in a process of its own; its exit code.
DWORD runKilledChild(const TempServer& server) {
  _putenv_s(kServerVariable, server.mir200.c_str());
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) +
                         L"\" --gtest_also_run_disabled_tests"
                         L" --gtest_filter=TalmereKilledRunWin32.DISABLED_RunKilledAtTheFifthRename";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
    return 0;
  }
  WaitForSingleObject(child.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return code;
}

TEST(TalmereKilledRunWin32, AKilledRunsFolderHoldsOnlyTrueBackupsAfterTheNextRun) {
  TempServer server;
  for (int i = 0; i < kFiles; ++i) writeBytes(monsterFile(server, nameOf(i)), oldContent(i));
  ASSERT_EQ(runKilledChild(server), 9u) << "the run was not killed";
  const std::vector<std::string> killed = backupRuns(server);
  ASSERT_EQ(killed.size(), 1u);
  EXPECT_EQ(unfinishedRuns(server), killed);
  const std::vector<std::string> replaced = replacedFiles(server);
  ASSERT_EQ(replaced.size(), 4u);

  runTalmere(server, {pressStart(), pressEsc(talmereMainWindow)});
  EXPECT_TRUE(unfinishedRuns(server).empty());
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(readBytes(monsterFile(server, nameOf(i))), newContent(i)) << i;
  EXPECT_EQ(filesBelow(backupOf(server, killed[0], "")), replaced);

  // The README's restore, run from Mir200.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::u8path(server.mir200));
  const std::wstring folder = std::filesystem::u8path("转换备份/" + killed[0]).make_preferred().wstring();
  const std::wstring restore = L"xcopy /e /y /h /k \"" + folder + L"\" . >NUL";
  const int restored = _wsystem(restore.c_str());
  std::filesystem::current_path(here);
  EXPECT_EQ(restored, 0);
  for (int i = 0; i < kFiles; ++i) {
    const bool wasReplaced = std::find(replaced.begin(), replaced.end(), relativeOf(i)) != replaced.end();
    EXPECT_EQ(readBytes(monsterFile(server, nameOf(i))), wasReplaced ? oldContent(i) : newContent(i)) << i;
  }
}

}  // namespace
