// readWholeFile and readWholeFileIf on Windows: exact bytes, GBK names,
// writers kept out, and what a file that can not be read gives.
#include <vector>

#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

using ReadWin32 = Win32FilesTest;

TEST_F(ReadWin32, ReadsTheBytesAsTheyAre) {
  // The length 5 keeps the zero byte inside the string; without it the text would end at "ab". An
  // empty file counts as Read, so empty bytes alone do not mean failure.
  const std::string cases[] = {"", "a\r\nb\r\n", std::string("ab\0cd", 5), "\xCC\xD7|\x81\x7C"};
  for (const std::string& bytes : cases) {
    putBytes("Envir\\Merchant.txt", bytes);
    ReadOutcome outcome = ReadOutcome::Missing;
    EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), bytes);
    EXPECT_EQ(outcome, ReadOutcome::Read);
  }
}

TEST_F(ReadWin32, ReachesAFileByItsGbkName) {
  putBytes("Envir\\UserData\\\xCC\xD7\xD7\xB0.txt", "suit");  // 套装.txt
  EXPECT_EQ(readWholeFile(".\\Envir\\UserData\\\xCC\xD7\xD7\xB0.txt"), "suit");
  // Asking Windows by the UTF-16 name shows that the GBK bytes were converted; writing and reading
  // through the same wrong conversion would also give "suit".
  EXPECT_NE(GetFileAttributesW(L"Envir\\UserData\\\u5957\u88C5.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ReadWin32, TellsMissingFromUnreadable) {
  const std::pair<std::string, ReadOutcome> cases[] = {
      {"", ReadOutcome::Missing},
      {".\\Envir\\Nothing.txt", ReadOutcome::Missing},
      {".\\NoDir\\Nothing.txt", ReadOutcome::Missing},
      {".\\Envir\\UserData", ReadOutcome::Unreadable},  // a directory
      {"a\x81", ReadOutcome::Missing}};                 // no GBK name: no such file
  for (const auto& [path, expected] : cases) {
    // Starts at the one value no case expects, so a call that leaves the outcome unset fails here.
    ReadOutcome outcome = ReadOutcome::Read;
    EXPECT_EQ(readWholeFile(path, &outcome), "") << path;
    EXPECT_EQ(outcome, expected) << path;
  }
}

TEST_F(ReadWin32, AFileHeldForWritingElsewhereIsUnreadable) {
  putBytes("Envir\\Merchant.txt", "old");
  // This handle shares both reading and writing, so the refusal comes from the read's own open,
  // which does not put up with a writer.
  const HANDLE writer = CreateFileW(L"Envir\\Merchant.txt", GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  ReadOutcome outcome = ReadOutcome::Read;
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
  CloseHandle(writer);
}

// While a read is under way, another program can read the file but not
// open it for writing.
HANDLE writerDuringRead = INVALID_HANDLE_VALUE;
HANDLE readerDuringRead = INVALID_HANDLE_VALUE;
// Put in the call table as its read, this runs while readWholeFile holds the file open. It tries
// both opens, keeps the handles in globals for the test to check, then does the real read.
int64_t readWhileOthersTry(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  writerDuringRead = CreateFileW(L"Envir\\Merchant.txt", GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr);
  // Sharing only reading works here because the handle already open has no write access; if it
  // had, this open would fail too.
  readerDuringRead = CreateFileW(L"Envir\\Merchant.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  return hostFileSystem().read(file, offset, buffer, size);
}

TEST_F(ReadWin32, KeepsWritersOutWhileReading) {
  putBytes("Envir\\Merchant.txt", "list");
  fileSystem().read = readWhileOthersTry;
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt"), "list");
  EXPECT_EQ(writerDuringRead, INVALID_HANDLE_VALUE);
  EXPECT_NE(readerDuringRead, INVALID_HANDLE_VALUE);
  // EXPECT does not stop the test, so a handle that was opened is closed even when a check above
  // failed.
  if (writerDuringRead != INVALID_HANDLE_VALUE) CloseHandle(writerDuringRead);
  if (readerDuringRead != INVALID_HANDLE_VALUE) CloseHandle(readerDuringRead);
}

// A read that fails after its first call (the second piece).
int readCalls = 0;
// The first call hands over at most 4 bytes, so a longer file needs a second call, which fails: of
// "abcdefgh" only "abcd" arrives. The counter is global and must be set to 0 before each use.
int64_t readFailingAfterFirst(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  if (++readCalls > 1) return -1;
  return hostFileSystem().read(file, offset, buffer, size < 4 ? size : 4);
}

TEST_F(ReadWin32, AReadErrorGivesTheBytesThatArrivedAsUnreadable) {
  putBytes("Envir\\Merchant.txt", "abcdefgh");
  readCalls = 0;
  fileSystem().read = readFailingAfterFirst;
  ReadOutcome outcome = ReadOutcome::Read;
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abcd");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

TEST_F(ReadWin32, ReadsTheRestOnlyWhenTheHeadIsAccepted) {
  putBytes("Envir\\Merchant.txt", "abcdefg");
  for (const bool accepted : {true, false}) {
    std::string head;
    uint64_t size = 0;
    ReadOutcome outcome = ReadOutcome::Missing;
    // The callback gets the first 3 bytes and the size of the whole file, 7, before the rest is
    // read. Refusing gives no bytes, not even the head, and the outcome Unreadable, the same as a
    // failed read; a caller that must tell the two apart has to note the refusal in its callback.
    const ByteBuffer bytes = readWholeFileIf(
        ".\\Envir\\Merchant.txt", 3,
        [&](std::string_view h, uint64_t s) { head = h; size = s; return accepted; }, &outcome);
    EXPECT_EQ(head, "abc");
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(bytes, accepted ? "abcdefg" : "");
    EXPECT_EQ(outcome, accepted ? ReadOutcome::Read : ReadOutcome::Unreadable);
  }
}

}  // namespace
