// The folders on the way to a path inside the server directory on Windows:
// while kept, a folder a call passed is held so that no one can rename or
// replace it; let go, it can be renamed again; a folder the program itself
// removes is let go first.
#include "tests/support/file_calls.h"
#include "tests/common/win32/win32_file_fixture.h"

namespace {

using OpenedFoldersWin32 = Win32FilesTest;

TEST_F(OpenedFoldersWin32, AKeptFolderCanNotBeRenamedWhileHeld) {
  putBytes("Envir\\MonUseItems\\a.txt", "x");
  const FileSystemCalls& calls = hostFileSystem();
  calls.keepFolders(true);
  FileInfo info;
  ASSERT_EQ(calls.statPath(".\\Envir\\MonUseItems\\a.txt", false, &info), FileResult::Done);
  for (const wchar_t* folder : {L"Envir\\MonUseItems", L"Envir"}) {
    EXPECT_FALSE(MoveFileW(folder, L"moved")) << "renamed while held";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  // The program's own removal of a held folder lets it go first.
  ASSERT_EQ(calls.makeDirectory(".\\Envir\\made"), FileResult::Done);
  ASSERT_EQ(calls.statPath(".\\Envir\\made\\none.txt", false, &info), FileResult::Missing);
  EXPECT_TRUE(calls.removeDirectory(".\\Envir\\made"));
  calls.keepFolders(false);
  EXPECT_TRUE(MoveFileW(L"Envir\\MonUseItems", L"moved"));
  EXPECT_TRUE(MoveFileW(L"moved", L"Envir\\MonUseItems"));
}

}  // namespace
