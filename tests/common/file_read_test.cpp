// readWholeFile and readFileInPieces: missing, unreadable and locked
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
TEST_F(ReadWholeFile, PipesAndDevicesAreUnreadableAndNeverWait) {
  ASSERT_EQ(mkfifo(server_.path("Envir/Merchant.txt").c_str(), 0644), 0);
  std::filesystem::create_symlink(server_.path("Envir/Merchant.txt"),
                                  server_.path("Envir/UserData/linked.txt"));
  std::filesystem::create_symlink("/dev/zero", server_.path("Envir/zero.txt"));
  for (const Text path : {".\\Envir\\Merchant.txt", ".\\Envir\\UserData\\linked.txt",
                          ".\\Envir\\zero.txt"}) {
    ReadOutcome outcome{};
    EXPECT_EQ(readWholeFile(path, &outcome), "") << path;
    EXPECT_EQ(outcome, ReadOutcome::Unreadable) << path;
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
  injectFault({.call = SysCall::Open, .error = EACCES});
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

  restoreFileSystem();
  injectFault({.call = SysCall::Read, .error = EIO, .shortRead = 3});
  EXPECT_EQ(readWholeFile(".\\Envir\\Merchant.txt", &outcome), "abc");
  EXPECT_EQ(outcome, ReadOutcome::Unreadable);
}

// The pieces of a file read `pieceSize` bytes at a time, and the file
// size each piece came with.
struct Pieces {
  std::vector<std::string> pieces;
  std::vector<std::size_t> sizes;
  ReadOutcome outcome{};
};

Pieces readPieces(const Text& path, std::size_t pieceSize) {
  Pieces read;
  read.outcome = readFileInPieces(path, pieceSize, [&](std::string_view piece, std::size_t size) {
    read.pieces.emplace_back(piece);
    read.sizes.push_back(size);
  });
  return read;
}

using ReadFileInPieces = InServerDir;

TEST_F(ReadFileInPieces, GivesWholePiecesThenTheRest) {
  writeBytes(server_.path("Envir/Merchant.txt"), std::string("abcdefg\0h", 9));
  writeBytes(server_.path("Envir/empty.txt"), "");
  const Pieces seven = readPieces(".\\Envir\\Merchant.txt", 4);
  EXPECT_EQ(seven.outcome, ReadOutcome::Read);
  EXPECT_EQ(seven.pieces, (std::vector<std::string>{"abcd", std::string("efg\0", 4), "h"}));
  EXPECT_EQ(seven.sizes, (std::vector<std::size_t>{9, 9, 9}));
  const Pieces exact = readPieces(".\\Envir\\Merchant.txt", 9);
  EXPECT_EQ(exact.pieces.size(), 1u);
  const Pieces empty = readPieces(".\\Envir\\empty.txt", 4);
  EXPECT_EQ(empty.outcome, ReadOutcome::Read);
  EXPECT_TRUE(empty.pieces.empty());
  EXPECT_EQ(readPieces(".\\Envir\\none.txt", 4).outcome, ReadOutcome::Missing);
  EXPECT_EQ(readPieces(".\\Envir\\UserData", 4).outcome, ReadOutcome::Unreadable);
}

TEST_F(ReadFileInPieces, AFailedReadIsUnreadableAfterThePiecesThatArrived) {
  writeBytes(server_.path("Envir/Merchant.txt"), "abcdefgh");
  injectFault({.call = SysCall::Read, .error = EIO, .shortRead = 4});
  const Pieces read = readPieces(".\\Envir\\Merchant.txt", 4);
  EXPECT_EQ(read.outcome, ReadOutcome::Unreadable);
  EXPECT_EQ(read.pieces, (std::vector<std::string>{"abcd"}));
}

}  // namespace
