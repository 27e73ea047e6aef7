// The replace operation of the Windows file layer: ReplaceFileW with full
// paths and the flags that keep going past merge and ACL errors, so the
// target keeps its security descriptor and creation time; MoveFileExW and
// the hand copy of the old identity only where ReplaceFileW refuses or
// there is no target. The call sequence through fake calls in the call
// table, then real rewrites under the system.
#include "common/files/files.h"
#include "tests/support/file_calls.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

// What the fake calls saw, one entry per call, and how they answer.
struct FakeSystem {
  std::vector<std::wstring> calls;
  bool targetExists = true;
  DWORD replaceError = 0;  // 0: ReplaceFileW works
  bool moveWorks = true;
};

FakeSystem& fake() {
  static FakeSystem system;
  return system;
}

BOOL WINAPI fakeReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID,
                        LPVOID) {
  fake().calls.push_back(std::wstring(L"ReplaceFileW ") + replaced + L" " + replacement +
                         (backup ? L" backup" : L"") + L" flags " + std::to_wstring(flags));
  SetLastError(fake().replaceError);
  return fake().replaceError == 0;
}

BOOL WINAPI fakeMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  fake().calls.push_back(std::wstring(L"MoveFileExW ") + from + L" " + to + L" flags " +
                         std::to_wstring(flags));
  return fake().moveWorks;
}

// The old target: hidden, made on 1 January 2020, with an access list.
bool fakeReadIdentity(const wchar_t* path, KeptIdentity* identity) {
  fake().calls.push_back(std::wstring(L"read ") + path);
  if (!fake().targetExists) return false;
  identity->attributes = FILE_ATTRIBUTE_HIDDEN;
  identity->created = {0x12345678, 0x01D5C03A};
  identity->access = {1, 2, 3};
  return true;
}

bool fakeWriteIdentity(const wchar_t* path, const KeptIdentity& identity) {
  const bool old = identity.attributes == FILE_ATTRIBUTE_HIDDEN &&
                   identity.created.dwLowDateTime == 0x12345678 &&
                   identity.access == std::vector<BYTE>{1, 2, 3};
  fake().calls.push_back(std::wstring(L"write ") + path + (old ? L" old identity" : L" other"));
  return true;
}

class ReplaceCallsTest : public Win32FilesTest {
 protected:
  void SetUp() override {
    Win32FilesTest::SetUp();
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    target = std::wstring(here) + L"\\a.txt";
    temp = std::wstring(here) + L"\\.a.txt.tmp";
    fileSystem().replaceFileW = fakeReplace;
    fileSystem().moveFileW = fakeMove;
    fileSystem().readIdentity = fakeReadIdentity;
    fileSystem().writeIdentity = fakeWriteIdentity;
  }
  std::wstring target, temp;  // the full paths the bare names lead to
};

std::wstring flags(DWORD value) { return L" flags " + std::to_wstring(value); }

TEST_F(ReplaceCallsTest, ReplaceFileWAloneWhereItWorksAndTheMoveOnlyWhereItRefuses) {
  const std::wstring replace = L"ReplaceFileW " + target + L" " + temp +
                               flags(REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS);
  const std::wstring move = L"MoveFileExW " + temp + L" " + target +
                            flags(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  const std::wstring read = L"read " + target, write = L"write " + target + L" old identity";
  struct Case {
    const char* name;
    bool targetExists;
    DWORD replaceError;
    bool moveWorks, result;
    std::vector<std::wstring> calls;
  };
  const Case cases[] = {
      {"replace works: nothing read or copied by hand", true, 0, true, true, {replace}},
      {"no such call on this file system", true, ERROR_INVALID_FUNCTION, true, true, {replace, read, move, write}},
      {"not supported", true, ERROR_NOT_SUPPORTED, true, true, {replace, read, move, write}},
      {"security not given", true, ERROR_ACCESS_DENIED, true, true, {replace, read, move, write}},
      {"target not removed", true, ERROR_UNABLE_TO_REMOVE_REPLACED, true, true, {replace, read, move, write}},
      {"target gone, new file under its name", false, ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, true,
       {replace, read, move}},
      {"refused and the move fails too", true, ERROR_INVALID_FUNCTION, false, false, {replace, read, move}},
      {"a new target is moved there", false, ERROR_FILE_NOT_FOUND, true, true, {replace, read, move}},
      {"a held new file with no target (a backup's copy)", false, ERROR_SHARING_VIOLATION, true, true,
       {replace, read, move}},
      {"the new file is missing", true, ERROR_FILE_NOT_FOUND, true, false, {replace, read}},
      {"another program holds a file", true, ERROR_SHARING_VIOLATION, true, false, {replace, read}},
      {"any other error", true, ERROR_DISK_FULL, true, false, {replace, read}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake() = FakeSystem{{}, c.targetExists, c.replaceError, c.moveWorks};
    EXPECT_EQ(replaceWithFile(L".a.txt.tmp", L"a.txt"), c.result);
    EXPECT_EQ(fake().calls, c.calls);
  }
}

using ReplaceWin32 = Win32FilesTest;

// A rewrite of a bare relative name (wine's ReplaceFileW refuses one, a
// full path works): the new bytes in place, the hidden attribute kept;
// and a new file by the same way.
TEST_F(ReplaceWin32, ABareNameIsRewrittenAndStaysHidden) {
  putBytes("a.txt", "old");
  ASSERT_TRUE(SetFileAttributesW(L"a.txt", FILE_ATTRIBUTE_HIDDEN));
  for (const char* name : {"a.txt", "b.txt"}) {
    SCOPED_TRACE(name);
    const FileNumber file = openForRewrite(name);
    ASSERT_NE(file, 0);
    EXPECT_TRUE(fileWrite(file, "new"));
    EXPECT_TRUE(fileClose(file));
    EXPECT_EQ(bytesAt(name), "new");
  }
  EXPECT_NE(GetFileAttributesW(L"a.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(GetFileAttributesW(L"b.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

}  // namespace
