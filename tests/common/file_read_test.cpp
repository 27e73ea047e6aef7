// readWholeFile: missing, unreadable and locked
// files, zero bytes, files that shrink or fail while being read.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files/files.h"
#include "tests/common/file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

using ReadWholeFile = InServerDir;

TEST_F(ReadWholeFile, ReadsEveryByte) {
  const std::string bytes("ab\0cd\r\n\xD0\xC5", 9);
  writeBytes(server_.path("Envir/Merchant.txt"), bytes);
  ReadOutcome outcome{};
  const ByteBuffer buffer = readWholeFile(".\\Envir\\Merchant.txt", &outcome);
  EXPECT_EQ(outcome, ReadOutcome::Read);
  EXPECT_EQ(buffer, bytes);
  EXPECT_EQ(bytesToText(buffer), "ab");
}

TEST_F(ReadWholeFile, TellsMissingFromUnreadable) {
  writeBytes(server_.path("Envir/empty.txt"), "");
  const std::pair<Text, ReadOutcome> cases[] = {
      {"", ReadOutcome::Missing},
      {".\\Envir\\none.txt", ReadOutcome::Missing},
      {".\\Nowhere\\none.txt", ReadOutcome::Missing},
      {".\\Envir\\UserData", ReadOutcome::Unreadable},
      {".\\Envir\\empty.txt", ReadOutcome::Read}};
  for (const auto& [path, expected] : cases) {
    ReadOutcome outcome{};
    EXPECT_EQ(readWholeFile(path, &outcome), "") << path;
    EXPECT_EQ(outcome, expected) << path;
  }
}

// A named pipe, or a link to one or to a device, is no data file: reading
// it gives the empty buffer at once, never waiting for a writer (a plain
// open of a pipe would block until one came; ctest's timeout turns such a
// wait into a failure).
TEST_F(ReadWholeFile, PipesAndDevicesAreNotRegularAndNeverWait) {
  ASSERT_EQ(mkfifo(server_.path("Envir/Merchant.txt").c_str(), 0644), 0);
  std::filesystem::create_symlink(server_.path("Envir/Merchant.txt"),
                                  server_.path("Envir/UserData/linked.txt"));
  std::filesystem::create_symlink("/dev/zero", server_.path("Envir/zero.txt"));
  for (const Text path : {".\\Envir\\Merchant.txt", ".\\Envir\\UserData\\linked.txt",
                          ".\\Envir\\zero.txt"}) {
    ReadOutcome outcome{};
    EXPECT_EQ(readWholeFile(path, &outcome), "") << path;
    EXPECT_EQ(outcome, ReadOutcome::NotRegular) << path;
  }
}

TEST_F(ReadWholeFile, FileLockedForWritingIsHeld) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  const int writer = open(server_.path("Envir/Merchant.txt").c_str(), O_RDWR);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Held);
  close(writer);
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt"), "old");
}

TEST_F(ReadWholeFile, RefusedOpenIsUnreadable) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  injectFault({.call = FileCall::Open, .error = EACCES});
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

// The file announces more bytes than arrive: it got shorter meanwhile
// (end of file early) or the device failed (read error).
TEST_F(ReadWholeFile, KeepsTheBytesThatArrived) {
  writeBytes(server_.path("Envir/Merchant.txt"), "abcdef");
  fileSystem().stat = [](FileHandle file, FileInfo* info) {
    const bool result = hostFileSystem().stat(file, info);
    info->size += 10;
    return result;
  };
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abcdef");
  EXPECT_EQ(outcome, ReadOutcome::Read);

  restoreFileSystem();
  injectFault({.call = FileCall::Read, .error = EIO, .shortRead = 3});
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abc");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

// The head decides whether the rest is read; a refused file reads as
// unreadable, and a file shorter than the head is seen whole.
TEST_F(ReadWholeFile, ReadsTheRestOnlyWhenTheHeadIsAccepted) {
  writeBytes(server_.path("Envir/Merchant.txt"), "abcdefg");
  struct Case {
    std::size_t headBytes;
    bool accepted;
    const char* head;
    const char* bytes;
    ReadOutcome outcome;
  };
  const Case cases[] = {{3, true, "abc", "abcdefg", ReadOutcome::Read},
                        {3, false, "abc", "", ReadOutcome::Unreadable},
                        {100, true, "abcdefg", "abcdefg", ReadOutcome::Read}};
  for (const Case& c : cases) {
    std::string head;
    uint64_t size = 0;
    ReadOutcome outcome = ReadOutcome::Missing;
    const ByteBuffer bytes = readWholeFileIf(
        ".\\Envir\\Merchant.txt", c.headBytes,
        [&](std::string_view h, uint64_t s) { head = h; size = s; return c.accepted; }, &outcome);
    EXPECT_EQ(head, c.head);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(outcome, c.outcome);
  }
}

}  // namespace
