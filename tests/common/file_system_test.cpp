// The host's table of platform operations, as the file core relies on
// it, alike on every host: a file's identity (the same through a second
// name made by link, another for another file), reads at an offset, an
// exclusive creation, a listing without "." and "..", and directories
// made once and removed only when empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "tests/support/server_dir.h"

namespace {

// Each test builds its own TempServer and calls the operations of hostFileSystem() directly on
// paths under it, checking a FileResult, a bool or a byte count. Identities are only compared with
// one another, here looked up by path and in one test also taken from an open handle. A failed
// lookup is reported with its path but does not stop the test, so the comparison after it still
// runs.
FileIdentity identityOf(const std::string& path) {
  FileInfo info;
  EXPECT_EQ(hostFileSystem().statPath(path.c_str(), true, &info), FileResult::Done) << path;
  return info.identity;
}

TEST(FileSystemTable, ALinkIsTheSameFileAndACopyIsAnother) {
  TempServer server;
  const std::string original = server.path("Envir/a.txt");
  const std::string linked = server.path("Envir/b.txt");
  const std::string copy = server.path("Envir/c.txt");
  writeBytes(original, "bytes");
  writeBytes(copy, "bytes");
  ASSERT_TRUE(hostFileSystem().link(original.c_str(), linked.c_str()));
  EXPECT_EQ(readBytes(linked), "bytes");
  EXPECT_EQ(identityOf(linked), identityOf(original));
  // Both files hold the same five bytes, so only the identity, not the content, can tell the copy
  // from the original.
  EXPECT_NE(identityOf(copy), identityOf(original));
  EXPECT_FALSE(hostFileSystem().link(original.c_str(), copy.c_str()));  // the name is taken
}

TEST(FileSystemTable, ReadsAtAnOffsetAndTellsTheEnd) {
  TempServer server;
  const std::string path = server.path("Envir/a.txt");
  writeBytes(path, "0123456789");
  FileHandle file = kNoFile;
  ASSERT_EQ(hostFileSystem().open(path.c_str(), OpenMode::Read, &file), FileResult::Done);
  char piece[4];
  // Offset 6 plus four bytes ends exactly at the file's size of 10, so the buffer is filled in
  // full.
  EXPECT_EQ(hostFileSystem().read(file, 6, piece, sizeof piece), 4);
  EXPECT_EQ(std::string(piece, 4), "6789");
  // Going back from 6 to 2 shows that the offset given counts, not the place where the last read
  // ended.
  EXPECT_EQ(hostFileSystem().read(file, 2, piece, 2), 2);
  EXPECT_EQ(std::string(piece, 2), "23");
  // Offset 10 is one past the last byte: the end is told by a count of 0.
  EXPECT_EQ(hostFileSystem().read(file, 10, piece, sizeof piece), 0);
  FileInfo info;
  ASSERT_TRUE(hostFileSystem().stat(file, &info));
  EXPECT_EQ(info.kind, FileKind::Regular);
  EXPECT_EQ(info.size, 10u);
  // The open handle and the path must give the same identity.
  EXPECT_EQ(info.identity, identityOf(path));
  EXPECT_TRUE(hostFileSystem().close(file));
  EXPECT_EQ(hostFileSystem().open(server.path("Envir/none.txt").c_str(), OpenMode::Read, &file),
            FileResult::Missing);
}

TEST(FileSystemTable, CreatesATemporaryFileOnlyWhereThereIsNone) {
  TempServer server;
  const std::string temp = server.path("Envir/.a.txt.tmp");
  FileHandle file = kNoFile;
  ASSERT_EQ(hostFileSystem().open(temp.c_str(), OpenMode::CreateTemp, &file), FileResult::Done);
  EXPECT_EQ(hostFileSystem().write(file, "abc", 3), 3);
  FileHandle second = kNoFile;
  // The first handle is still open here, and the refusal leaves what is written through it intact,
  // as the read at the end shows.
  EXPECT_EQ(hostFileSystem().open(temp.c_str(), OpenMode::CreateTemp, &second), FileResult::Exists);
  EXPECT_TRUE(hostFileSystem().flush(file));
  EXPECT_TRUE(hostFileSystem().close(file));
  EXPECT_EQ(readBytes(temp), "abc");
}

TEST(FileSystemTable, ListsEntriesWithoutDotAndDotDot) {
  TempServer server;
  FileHandle listing = kNoFile;
  ASSERT_EQ(hostFileSystem().openListing(server.envir.c_str(), &listing), FileResult::Done);
  std::vector<std::string> names;
  std::string name;
  FileKind kind;
  while (hostFileSystem().nextEntry(listing, &name, &kind)) names.push_back(name);
  hostFileSystem().closeListing(listing);
  // The host chooses the order of a listing, so the names are sorted before the exact comparison,
  // which an extra or repeated entry would also fail.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MonUseItems", "UserData"}));
  EXPECT_EQ(hostFileSystem().openListing(server.path("Nowhere").c_str(), &listing), FileResult::Missing);
}

}  // namespace

namespace {

TEST(FileSystemTable, MakesADirectoryOnceAndRemovesItOnlyWhenEmpty) {
  TempServer server;
  const std::string directory = server.path("Envir/kept");
  EXPECT_EQ(hostFileSystem().makeDirectory(directory.c_str()), FileResult::Done);
  EXPECT_EQ(hostFileSystem().makeDirectory(directory.c_str()), FileResult::Exists);
  // Only the last part of a path is made: "none" does not exist, so "inner" has no parent.
  EXPECT_EQ(hostFileSystem().makeDirectory(server.path("Envir/none/inner").c_str()), FileResult::Missing);
  writeBytes(directory + "/a.txt", "a");
  EXPECT_FALSE(hostFileSystem().removeDirectory(directory.c_str()));
  // The refused removal must not have taken the content with it.
  EXPECT_TRUE(pathExists(directory + "/a.txt"));
  ASSERT_TRUE(hostFileSystem().remove((directory + "/a.txt").c_str()));
  EXPECT_TRUE(hostFileSystem().removeDirectory(directory.c_str()));
  EXPECT_FALSE(pathExists(directory));
}

}  // namespace
