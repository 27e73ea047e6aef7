// rewriteTargetHolds and abandonRewrite: a rewrite that checks its target
// is still what the caller read, and gives up without touching it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files/files.h"
#include "tests/support/files_testing.h"
#include "tests/common/file_fixture.h"

namespace {

using RewriteCheck = InServerDir;

const Text kPath = ".\\Envir\\Merchant.txt";

// True when a temporary file of a rewrite is left beside the target.
bool temporaryFileLeft(const std::string& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".tmp") return true;
  }
  return false;
}

// The target written with `bytes`, then opened for a rewrite (asserted
// by the caller: 0 when refused).
FileNumber openOverTarget(const TempServer& server, const std::string& bytes) {
  writeBytes(server.path("Envir/Merchant.txt"), bytes);
  return openForRewrite(kPath);
}

// A target the open created holds nothing; one that existed holds its
// bytes exactly, compared in more than one piece, with a difference at
// the end.
TEST_F(RewriteCheck, HoldsExactlyTheBytesTheTargetHolds) {
  struct HoldsCase {
    const char* what;
    bool exists;
    std::string bytes;
  };
  const HoldsCase cases[] = {
      {"a target the open created", false, ""},
      {"200 KB ending in CR LF end", true, std::string(200 * 1024, 'a') + "\r\nend"},
  };
  for (const HoldsCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FileNumber file = c.exists ? openOverTarget(server_, c.bytes) : openForRewrite(kPath);
    ASSERT_NE(file, 0);
    EXPECT_TRUE(rewriteTargetHolds(file, c.bytes));
    EXPECT_FALSE(rewriteTargetHolds(file, c.bytes + "x"));
    if (!c.bytes.empty()) {
      std::string changed = c.bytes;
      changed.back() = 'D';
      EXPECT_FALSE(rewriteTargetHolds(file, changed));
      EXPECT_FALSE(rewriteTargetHolds(file, c.bytes.substr(0, c.bytes.size() - 1)));
      EXPECT_FALSE(rewriteTargetHolds(file, ""));
    }
    abandonRewrite(file);
    EXPECT_FALSE(rewriteTargetHolds(file, c.bytes));  // no longer open
  }
}

TEST_F(RewriteCheck, SeesAFileRenamedIntoPlaceAfterTheOpen) {
  const FileNumber file = openOverTarget(server_, "old");
  ASSERT_NE(file, 0);
  writeBytes(server_.path("Envir/new.txt"), "new");
  ASSERT_EQ(std::rename(server_.path("Envir/new.txt").c_str(), server_.path("Envir/Merchant.txt").c_str()), 0);
  EXPECT_FALSE(rewriteTargetHolds(file, "old"));
  EXPECT_TRUE(rewriteTargetHolds(file, "new"));
  abandonRewrite(file);
}

TEST_F(RewriteCheck, AbandonLeavesTheTargetAsItWas) {
  const FileNumber file = openOverTarget(server_, "old");
  ASSERT_NE(file, 0);
  EXPECT_TRUE(fileWrite(file, "new"));
  abandonRewrite(file);
  EXPECT_EQ(readBytes(server_.path("Envir/Merchant.txt")), "old");
  EXPECT_FALSE(temporaryFileLeft(server_.envir));
  // The lock is released: the next rewrite goes through.
  const FileNumber next = openForRewrite(kPath);
  ASSERT_NE(next, 0);
  EXPECT_TRUE(fileWrite(next, "next"));
  EXPECT_TRUE(fileClose(next));
  EXPECT_EQ(readBytes(server_.path("Envir/Merchant.txt")), "next");
}

TEST_F(RewriteCheck, AbandonRemovesATargetTheOpenCreated) {
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  abandonRewrite(file);
  EXPECT_FALSE(pathExists(server_.path("Envir/Merchant.txt")));
  EXPECT_FALSE(temporaryFileLeft(server_.envir));
  abandonRewrite(file);  // a number that names no open file is ignored
  abandonRewrite(0);
}

}  // namespace

namespace {

int readsCounted = 0;

int64_t countingRead(FileHandle file, uint64_t offset, void* buffer, std::size_t size) {
  ++readsCounted;
  return hostFileSystem().read(file, offset, buffer, size);
}

struct StampCase {
  const char* what;
  bool savedLongAgo;                       // its time is an hour before the read
  void (*edit)(const std::string& path);   // after the read; null: none
  ReplaceOutcome outcome;
  bool readAgain;                          // the target's bytes were read and compared
};

}  // namespace

// fileCloseIfUnchanged: the stamp of the read decides where it can, so an
// untouched file saved long ago is not read a second time; otherwise the
// bytes decide.
TEST_F(RewriteCheck, TheStampDecidesWhereItCanAndTheBytesElsewhere) {
  const StampCase cases[] = {
      {"untouched, saved long ago", true, nullptr, ReplaceOutcome::Replaced, false},
      {"untouched, saved just now", false, nullptr, ReplaceOutcome::Replaced, true},
      {"appended", true, [](const std::string& p) { std::ofstream(p, std::ios::app) << "x"; },
       ReplaceOutcome::ChangedMeanwhile, false},  // its size tells
      {"only its time touched", true,
       [](const std::string& p) { std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now()); },
       ReplaceOutcome::Replaced, true},
      {"removed", true, [](const std::string& p) { std::filesystem::remove(p); }, ReplaceOutcome::ChangedMeanwhile,
       false},
  };
  const std::string host = server_.path("Envir/Merchant.txt");
  for (const StampCase& c : cases) {
    writeBytes(host, "old list\r\n");
    if (c.savedLongAgo) {
      std::filesystem::last_write_time(host, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ReadOutcome outcome;
    FileStamp stamp;
    const ByteBuffer read = readWholeFile(kPath, &outcome, &stamp);
    ASSERT_TRUE(stamp.present) << c.what;
    const FileNumber file = openForRewrite(kPath);
    ASSERT_NE(file, 0) << c.what;
    ASSERT_TRUE(fileWrite(file, "new list\r\n")) << c.what;
    if (c.edit != nullptr) c.edit(host);
    const std::string before = readBytes(host);
    readsCounted = 0;
    fileSystem().read = countingRead;
    EXPECT_EQ(fileCloseIfUnchanged(file, stamp, read), c.outcome) << c.what;
    restoreFileSystem();
    EXPECT_EQ(readsCounted > 0, c.readAgain) << c.what;
    EXPECT_EQ(readBytes(host), c.outcome == ReplaceOutcome::Replaced ? "new list\r\n" : before) << c.what;
    EXPECT_FALSE(temporaryFileLeft(server_.path("Envir"))) << c.what;
  }
}
