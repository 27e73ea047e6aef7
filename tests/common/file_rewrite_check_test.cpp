// rewriteTargetHolds and abandonRewrite: a rewrite that checks its target
// is still what the caller read, and gives up without touching it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/files/files.h"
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

TEST_F(RewriteCheck, HoldsExactlyTheBytesTheTargetHolds) {
  // More than one piece of the comparison, with a difference at the end.
  std::string bytes(200 * 1024, 'a');
  bytes += "\r\nend";
  writeBytes(server_.path("Envir/Merchant.txt"), bytes);
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(rewriteTargetHolds(file, bytes));
  std::string changed = bytes;
  changed.back() = 'D';
  EXPECT_FALSE(rewriteTargetHolds(file, changed));
  EXPECT_FALSE(rewriteTargetHolds(file, bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(rewriteTargetHolds(file, bytes + "x"));
  EXPECT_FALSE(rewriteTargetHolds(file, ""));
  abandonRewrite(file);
  EXPECT_FALSE(rewriteTargetHolds(file, bytes));  // no longer open
}

TEST_F(RewriteCheck, ATargetTheOpenCreatedHoldsNothing) {
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(rewriteTargetHolds(file, ""));
  EXPECT_FALSE(rewriteTargetHolds(file, "a"));
  fileClose(file);
}

TEST_F(RewriteCheck, SeesAFileRenamedIntoPlaceAfterTheOpen) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  const FileNumber file = openForRewrite(kPath);
  ASSERT_NE(file, 0);
  writeBytes(server_.path("Envir/new.txt"), "new");
  ASSERT_EQ(std::rename(server_.path("Envir/new.txt").c_str(), server_.path("Envir/Merchant.txt").c_str()), 0);
  EXPECT_FALSE(rewriteTargetHolds(file, "old"));
  EXPECT_TRUE(rewriteTargetHolds(file, "new"));
  abandonRewrite(file);
}

TEST_F(RewriteCheck, AbandonLeavesTheTargetAsItWas) {
  writeBytes(server_.path("Envir/Merchant.txt"), "old");
  const FileNumber file = openForRewrite(kPath);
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
