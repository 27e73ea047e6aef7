// openForRewrite, fileWrite and fileClose on Windows: the new bytes in
// place after fileClose, and on every failure (read-only attribute, a file
// held open elsewhere, a full disk, a failed flush or move) the old bytes
// kept and no temporary file left behind.
#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"

namespace {

using RewriteWin32 = Win32FilesTest;

const char kPath[] = ".\\Envir\\Merchant.txt";

// Rewrites kPath with `text`: whether every step said it went well.
bool rewrite(const std::string& text) {
  const FileNumber file = openForRewrite(kPath);
  if (file == 0) return false;
  const bool wrote = fileWrite(file, text);
  return fileClose(file) && wrote;
}

TEST_F(RewriteWin32, ReplacesTheContentAndCreatesAMissingFile) {
  EXPECT_TRUE(rewrite("new\r\n"));
  EXPECT_EQ(bytesAt(kPath), "new\r\n");
  putBytes(kPath, "a much longer old content");
  EXPECT_TRUE(rewrite("short"));
  EXPECT_EQ(bytesAt(kPath), "short");
  EXPECT_EQ(entriesOf("Envir").size(), 3u);  // UserData, MonUseItems, Merchant.txt
}

TEST_F(RewriteWin32, WritesPiecesInOrderAndAnEmptyTextWritesNothing) {
  putBytes(kPath, "old");
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(fileWrite(file, "a|"));
  EXPECT_TRUE(fileWrite(file, ""));
  EXPECT_TRUE(fileWrite(file, "\xCC\xD7"));
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(bytesAt(kPath), "a|\xCC\xD7");
}

TEST_F(RewriteWin32, NamesThatNameNoOpenFileDoNothing) {
  EXPECT_FALSE(fileWrite(0, "x"));
  EXPECT_FALSE(fileClose(0));
  EXPECT_FALSE(fileWrite(99, "x"));
  EXPECT_FALSE(fileClose(99));
}

TEST_F(RewriteWin32, RefusesWhatCanNotBeRewritten) {
  EXPECT_EQ(openForRewrite(""), 0);
  EXPECT_EQ(openForRewrite(".\\NoDir\\Merchant.txt"), 0);
  EXPECT_EQ(openForRewrite(".\\Envir\\UserData"), 0);  // a directory
  EXPECT_EQ(entriesOf("Envir").size(), 2u);
}

TEST_F(RewriteWin32, KeepsAReadOnlyFile) {
  putBytes(kPath, "old");
  ASSERT_TRUE(SetFileAttributesW(L"Envir\\Merchant.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(openForRewrite(kPath), 0);
  EXPECT_EQ(bytesAt(kPath), "old");
  SetFileAttributesW(L"Envir\\Merchant.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(RewriteWin32, KeepsAFileHeldOpenElsewhere) {
  putBytes(kPath, "old");
  const HANDLE reader = CreateFileW(L"Envir\\Merchant.txt", GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openForRewrite(kPath), 0);
  CloseHandle(reader);
  EXPECT_EQ(bytesAt(kPath), "old");
  EXPECT_EQ(entriesOf("Envir").size(), 3u);
}

TEST_F(RewriteWin32, NoOtherProgramOpensTheFileWhileItIsRewritten) {
  putBytes(kPath, "old");
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  const HANDLE other = CreateFileW(L"Envir\\Merchant.txt", GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(fileWrite(file, "new"));
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(bytesAt(kPath), "new");
}

TEST_F(RewriteWin32, KeepsTheHiddenAttribute) {
  putBytes(kPath, "old");
  ASSERT_TRUE(SetFileAttributesW(L"Envir\\Merchant.txt", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(rewrite("new"));
  EXPECT_EQ(bytesAt(kPath), "new");
  const DWORD attributes = GetFileAttributesW(L"Envir\\Merchant.txt");
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Faults of the call table: a disk that fills up part way through a write,
// a flush or a move that fails.
int writeCalls = 0;
BOOL WINAPI writeUntilDiskFull(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD wrote,
                               LPOVERLAPPED overlapped) {
  if (++writeCalls == 1) {
    return hostWin32FileSystem().writeFile(file, buffer, size < 2 ? size : 2, wrote, overlapped);
  }
  *wrote = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}
BOOL WINAPI flushFails(HANDLE) {
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}
BOOL WINAPI moveFails(LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST_F(RewriteWin32, AFailureLeavesTheOldBytesAndNoTemporaryFile) {
  struct Case {
    const char* what;
    void (*arm)();
  };
  const Case cases[] = {
      {"full disk", [] { writeCalls = 0; win32FileSystem().writeFile = writeUntilDiskFull; }},
      {"flush", [] { win32FileSystem().flushFileBuffers = flushFails; }},
      {"move", [] { win32FileSystem().moveFileEx = moveFails; }},
  };
  for (const Case& c : cases) {
    putBytes(kPath, "old bytes");
    c.arm();
    EXPECT_FALSE(rewrite("new bytes")) << c.what;
    restoreWin32FileSystem();
    EXPECT_EQ(bytesAt(kPath), "old bytes") << c.what;
    EXPECT_EQ(entriesOf("Envir").size(), 3u) << c.what;
  }
}

TEST_F(RewriteWin32, AfterAFailedWriteEveryWriteFails) {
  putBytes(kPath, "old");
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  writeCalls = 1;
  win32FileSystem().writeFile = writeUntilDiskFull;
  EXPECT_FALSE(fileWrite(file, "abc"));
  restoreWin32FileSystem();
  EXPECT_FALSE(fileWrite(file, "abc"));
  EXPECT_FALSE(fileClose(file));
  EXPECT_EQ(bytesAt(kPath), "old");
}

}  // namespace
