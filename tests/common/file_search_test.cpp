// firstMatchingFile / nextMatchingFile / endFileSearch: what a listing
// delivers, in which form, and when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>

#include "common/files/files.h"
#include "common/text/gbk.h"
#include "tests/common/file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

namespace fs = std::filesystem;

class Listing : public InServerDir {
 protected:
  std::string dir() const { return server_.envir + "/MonUseItems"; }
  void makeFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) writeBytes(dir() + "/" + name, name);
  }
  // Every name the pattern delivers, sorted (listing order is the host's).
  static std::vector<Text> listAll(const Text& pattern) {
    FileSearch search;
    std::vector<Text> names;
    for (ListedFile file = firstMatchingFile(pattern, search); !file.name.empty();
         file = nextMatchingFile(search)) {
      names.push_back(file.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Listing, DeliversMatchingFilesOnly) {
  makeFiles({"a.txt", ".h.txt", "B.TXT", "c.doc", "txt", "d.txt.bak", "e.txtx"});
  fs::create_directory(dir() + "/x.txt");
  fs::create_directory_symlink(dir() + "/x.txt", dir() + "/linked.txt");
  fs::create_symlink(dir() + "/a.txt", dir() + "/f.txt");
  ASSERT_EQ(mkfifo((dir() + "/g.txt").c_str(), 0644), 0);  // delivered; reading it fails
  struct Case {
    Text pattern;
    std::vector<Text> expected;
  };
  const Case cases[] = {
      {".\\Envir\\MonUseItems\\*.txt", {".h.txt", "B.TXT", "a.txt", "f.txt", "g.txt", "linked.txt"}},
      {".\\envir\\monuseitems\\*.TXT", {".h.txt", "B.TXT", "a.txt", "f.txt", "g.txt", "linked.txt"}},
      {".\\Envir\\MonUseItems\\?.txt", {"B.TXT", "a.txt", "f.txt", "g.txt"}},
      {".\\Envir\\MonUseItems\\*", {".h.txt", "B.TXT", "a.txt", "c.doc", "d.txt.bak",
                                     "e.txtx", "f.txt", "g.txt", "linked.txt", "txt"}},
      {".\\Envir\\MonUseItems\\*.txt*", {".h.txt", "B.TXT", "a.txt", "d.txt.bak", "e.txtx",
                                         "f.txt", "g.txt", "linked.txt"}},
      {".\\Envir\\MonUseItems\\c.doc", {"c.doc"}},
      {".\\Envir\\MonUseItems\\*.ini", {}},
      {".\\Envir\\Nowhere\\*.txt", {}}};
  for (const Case& c : cases) EXPECT_EQ(listAll(c.pattern), c.expected) << c.pattern;
}

TEST_F(Listing, GivesChineseNamesAsGbkThatReachTheFileAgain) {
  makeFiles({"怪物.txt"});
  FileSearch search;
  const ListedFile file = firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search);
  EXPECT_EQ(file.name, gbkText("怪物.txt"));
  ReadOutcome outcome{};
  EXPECT_EQ(readTextFile(file, &outcome), "怪物.txt");
  EXPECT_EQ(readWholeFile(".\\Envir\\MonUseItems\\" + file.name), "怪物.txt");
}

// Host names that are not valid GBK once taken as the program sees them:
// Latin-1 bytes, a UTF-8 name with no GBK form (its raw bytes end in a
// lead byte before "."), and the euro sign, whose GBK form is the single
// byte 0x80. Each is delivered by "*.txt" and "?" patterns, and the name
// delivered reaches the same file again, to read and to rewrite.
TEST_F(Listing, DeliversNamesThatAreNotGbkAndReachesThemAgain) {
  const std::pair<std::string, Text> names[] = {  // on disk, as delivered
      {"caf\xE9.txt", "caf\xE9.txt"},
      {"\xE9.TXT", "\xE9.TXT"},
      {"a\xFF.txt", "a\xFF.txt"},
      {"\xE0\xB8\x81.txt", "\xE0\xB8\x81.txt"},  // Thai, no GBK form
      {"\xE2\x82\xAC.txt", "\x80.txt"}};          // the euro sign
  std::vector<Text> delivered;
  for (const auto& [onDisk, name] : names) {
    writeBytes(dir() + "/" + onDisk, onDisk);
    delivered.push_back(name);
  }
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\*.txt"), delivered);
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\caf?.TXT"), std::vector<Text>{"caf\xE9.txt"});
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\?.txt"), (std::vector<Text>{"\x80.txt", "\xE9.TXT"}));

  FileSearch search;
  RewriteBatch batch;
  for (ListedFile file = firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search); !file.name.empty();
       file = nextMatchingFile(search)) {
    ReadOutcome outcome{};
    FileStamp stamp;
    const ByteBuffer read = readTextFile(file, &outcome, &stamp);
    EXPECT_EQ(read, file.host.substr(file.host.rfind('/') + 1)) << file.host;
    const BuiltFrom from{stamp, read};
    Replacement ended;
    EXPECT_TRUE(addToBatch(batch, file, "new", &from, &ended)) << file.host;
  }
  EXPECT_EQ(finishBatch(batch).size(), std::size(names));
  for (const auto& [onDisk, name] : names) EXPECT_EQ(readBytes(dir() + "/" + onDisk), "new") << onDisk;
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\*"), delivered);  // no file added
}

// A named pipe where the directory should be lists nothing, at once.
TEST_F(Listing, APipeInPlaceOfTheDirectoryListsNothing) {
  fs::remove(dir());
  ASSERT_EQ(mkfifo(dir().c_str(), 0644), 0);
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\*.txt"), std::vector<Text>{});
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\a.txt"), std::vector<Text>{});
}

// The number of descriptors the process holds open.
std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"),
                                                fs::directory_iterator()));
}

// An exhausted or ended search stays ended and holds no directory open.
TEST_F(Listing, StaysEndedOnceExhausted) {
  makeFiles({"a.txt"});
  const std::size_t before = openDescriptors();
  FileSearch search;
  EXPECT_EQ(firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search).name, "a.txt");
  EXPECT_EQ(openDescriptors(), before + 1);
  EXPECT_EQ(nextMatchingFile(search).name, "");
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(nextMatchingFile(search).name, "");
  EXPECT_EQ(firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search).name, "a.txt");
  endFileSearch(search);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(nextMatchingFile(search).name, "");
}

// A file deleted after the directory listed it: passed over when it is
// gone before it is looked at, missing when it is gone before it is read.
TEST_F(Listing, FileThatVanishesIsNotDelivered) {
  makeFiles({"a.txt", "b.txt"});
  injectFault({.call = FileCall::StatPath, .error = ENOENT, .pathEnding = "/a.txt"});
  EXPECT_EQ(listAll(".\\Envir\\MonUseItems\\*.txt"), std::vector<Text>{"b.txt"});
  restoreFileSystem();

  FileSearch search;
  const ListedFile file = firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search);
  ASSERT_FALSE(file.name.empty());
  fs::remove(file.host);
  ReadOutcome outcome{};
  EXPECT_EQ(readTextFile(file, &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Missing);
}

}  // namespace
