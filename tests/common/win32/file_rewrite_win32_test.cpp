// openForRewrite, fileWrite and fileClose on Windows: the new bytes in
// place after fileClose, and on every failure (read-only attribute, a file
// held open elsewhere, a full disk, a failed flush or move) the old bytes
// kept and no temporary file left behind; the one temporary file of a
// target, removed when stale and respected when held.
#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/files_testing.h"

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
int64_t writeUntilDiskFull(FileHandle file, const void* buffer, std::size_t size) {
  if (++writeCalls == 1) return hostFileSystem().write(file, buffer, size < 2 ? size : 2);
  return -1;
}
bool flushFails(FileHandle) { return false; }
bool moveFails(const char*, const char*) { return false; }

TEST_F(RewriteWin32, AFailureLeavesTheOldBytesAndNoTemporaryFile) {
  struct Case {
    const char* what;
    void (*arm)();
  };
  const Case cases[] = {
      {"full disk", [] { writeCalls = 0; fileSystem().write = writeUntilDiskFull; }},
      {"flush", [] { fileSystem().flush = flushFails; }},
      {"move", [] { fileSystem().replace = moveFails; }},
  };
  for (const Case& c : cases) {
    putBytes(kPath, "old bytes");
    c.arm();
    EXPECT_FALSE(rewrite("new bytes")) << c.what;
    restoreFileSystem();
    EXPECT_EQ(bytesAt(kPath), "old bytes") << c.what;
    EXPECT_EQ(entriesOf("Envir").size(), 3u) << c.what;
  }
}

TEST_F(RewriteWin32, AfterAFailedWriteEveryWriteFails) {
  putBytes(kPath, "old");
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  writeCalls = 1;
  fileSystem().write = writeUntilDiskFull;
  EXPECT_FALSE(fileWrite(file, "abc"));
  restoreFileSystem();
  EXPECT_FALSE(fileWrite(file, "abc"));
  EXPECT_FALSE(fileClose(file));
  EXPECT_EQ(bytesAt(kPath), "old");
}

// The temporary file every rewrite of kPath uses.
const char kTemp[] = "Envir\\.Merchant.txt.tmp";

TEST_F(RewriteWin32, TwoRewritesOfOneTargetNeverRunAtOnce) {
  putBytes(kPath, "old");
  const FileNumber first = openForRewrite(kPath);
  ASSERT_NE(first, 0);
  EXPECT_EQ(openForRewrite(kPath), 0);
  EXPECT_TRUE(fileWrite(first, "first"));
  EXPECT_TRUE(fileClose(first));
  EXPECT_EQ(bytesAt(kPath), "first");
  EXPECT_EQ(entriesOf("Envir").size(), 3u);
}

// A temporary file that no program holds is left over from a rewrite that
// was killed or whose removal failed; the next rewrite of the target
// removes it and goes through.
TEST_F(RewriteWin32, TheNextRewriteRemovesAStaleTemporaryFile) {
  putBytes(kPath, "old");
  putBytes(kTemp, "half of a killed run's content");
  EXPECT_TRUE(rewrite("new"));
  EXPECT_EQ(bytesAt(kPath), "new");
  EXPECT_EQ(entriesOf("Envir").size(), 3u);

  const FileNumber abandoned = openForRewrite(kPath);
  ASSERT_NE(abandoned, 0);
  EXPECT_TRUE(fileWrite(abandoned, "never placed"));
  fileSystem().remove = [](const char*) { return false; };
  abandonRewrite(abandoned);
  restoreFileSystem();
  EXPECT_EQ(bytesAt(kTemp), "never placed");
  EXPECT_TRUE(rewrite("newer"));
  EXPECT_EQ(bytesAt(kPath), "newer");
  EXPECT_EQ(entriesOf("Envir").size(), 3u);
}

// A temporary file held open by another program (as a running rewrite
// holds it) is not removed, and the rewrite is refused.
TEST_F(RewriteWin32, ATemporaryFileHeldElsewhereRefusesTheRewrite) {
  putBytes(kPath, "old");
  putBytes(kTemp, "another program's");
  const HANDLE holder = CreateFileW(wide(kTemp).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(rewrite("new"));
  CloseHandle(holder);
  EXPECT_EQ(bytesAt(kPath), "old");
  EXPECT_EQ(bytesAt(kTemp), "another program's");
}

}  // namespace
