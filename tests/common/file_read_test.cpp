// readWholeFile: missing, unreadable and locked
// files, zero bytes, files that shrink or fail while being read.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files/files.h"
#include "tests/common/file_fixture.h"

namespace {

using ReadWholeFile = InServerDir;

// The first read gives at most `bytes` bytes; every later one fails with
// an I/O error.
void failReadsAfterTheFirst(size_t bytes) {
  static int calls;
  static size_t firstBytes;
  calls = 0;
  firstBytes = bytes;
  fileSystem().read = [](int fd, void* buffer, size_t) -> ssize_t {
    if (++calls > 1) {
      errno = EIO;
      return -1;
    }
    return hostFileSystem().read(fd, buffer, firstBytes);
  };
}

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

TEST_F(ReadWholeFile, FileLockedForWritingIsUnreadable) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  const int writer = open(server_.path("Envir/Merchant.txt").c_str(), O_RDWR);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
  close(writer);
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt"), "old");
}

TEST_F(ReadWholeFile, RefusedOpenIsUnreadable) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  fileSystem().open = [](const char*, int, mode_t) {
    errno = EACCES;
    return -1;
  };
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

// The file announces more bytes than arrive: it got shorter meanwhile
// (end of file early) or the device failed (read error).
TEST_F(ReadWholeFile, KeepsTheBytesThatArrived) {
  writeBytes(server_.path("Envir/Merchant.txt"), "abcdef");
  fileSystem().fstat = [](int fd, struct stat* info) {
    const int result = hostFileSystem().fstat(fd, info);
    info->st_size += 10;
    return result;
  };
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abcdef");
  EXPECT_EQ(outcome, ReadOutcome::Read);

  failReadsAfterTheFirst(3);
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abc");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

}  // namespace
