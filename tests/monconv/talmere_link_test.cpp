// Talmere and symbolic links among the monster files, on Linux: a link
// is only a name there, neither rewritten nor followed, its target
// untouched, and its line says so; also when the link took the place of
// a listed file after the listing or after its read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/file_calls.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "[BaseInfo]\r\nDressName=a\r\nMagic=b\r\n";
const std::string kNew = "[Info]\r\nUseItems0=a\r\nUseSkill=b\r\n";

Text expectedLinkLine(const Text& name) { return name + linkGbk + "\r\n"; }

std::string linkTarget(const std::string& path) {
  std::error_code error;
  return fs::read_symlink(path, error).string();
}

TEST(TalmereLinks, ALinkAmongTheMonsterFilesIsOnlyAName) {
  TempServer server;
  writeBytes(server.envir + "/Merchant.txt", kOld);
  writeBytes(server.root + "/outside.txt", kOld);
  writeBytes(monsterFile(server, "a.txt"), kOld);
  ASSERT_EQ(symlink("../Merchant.txt", monsterFile(server, "merchant.txt").c_str()), 0);
  ASSERT_EQ(symlink((server.root + "/outside.txt").c_str(), monsterFile(server, "outside.txt").c_str()), 0);
  ASSERT_EQ(symlink("a.txt", monsterFile(server, "again.txt").c_str()), 0);
  const Text shown = pressStartOnce(server);

  EXPECT_EQ(readBytes(server.envir + "/Merchant.txt"), kOld);
  EXPECT_EQ(readBytes(server.root + "/outside.txt"), kOld);
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kNew);
  EXPECT_EQ(linkTarget(monsterFile(server, "merchant.txt")), "../Merchant.txt");
  EXPECT_EQ(linkTarget(monsterFile(server, "outside.txt")), server.root + "/outside.txt");
  EXPECT_EQ(linkTarget(monsterFile(server, "again.txt")), "a.txt");
  for (const char* name : {"merchant.txt", "outside.txt", "again.txt"}) {
    EXPECT_NE(shown.find(expectedLinkLine(name)), Text::npos) << name;
  }
  EXPECT_NE(shown.find(expectedLogLine("a.txt")), Text::npos);
  ASSERT_EQ(backupRuns(server).size(), 1u);
  EXPECT_EQ(filesBelow(backupOf(server, backupRuns(server)[0], "")),
            std::vector<std::string>{"Envir/MonUseItems/a.txt"});
}

// A listed file that a link replaced before it was read is not read
// through it; one replaced after its read is not replaced through it.
std::string* swapped = nullptr;
void replaceByLink(const std::string& path) {
  fs::remove(path);
  fs::create_symlink(*swapped, path);
}
std::string swapAt;  // the monster file a link takes the place of
bool syncAfterSwap(FileHandle file) {
  replaceByLink(swapAt);
  return hostFileSystem().syncFileSystem(file);
}

TEST(TalmereLinks, ALinkThatTookAListedFilesPlaceIsNotFollowed) {
  struct Case {
    const char* what;
    bool afterRead;
    Text line;
    ReportCounts report;
  };
  for (const Case& c : {Case{"before its read", false, linkGbk, {.links = 1}},
                        Case{"after its read", true, changedGbk, {.changed = 1}}}) {
    SCOPED_TRACE(c.what);
    TempServer server;
    std::string outside = server.root + "/outside.txt";
    writeBytes(outside, kOld);
    writeBytes(monsterFile(server, "a.txt"), kOld);
    swapped = &outside;
    swapAt = monsterFile(server, "a.txt");
    Text shown;
    runTalmere(server, {inspect([&] {
                          if (c.afterRead) {
                            fileSystem().syncFileSystem = syncAfterSwap;
                          } else {
                            replaceByLink(swapAt);
                          }
                        }),
                        pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
    restoreFileSystem();
    EXPECT_EQ(readBytes(outside), kOld);
    EXPECT_EQ(linkTarget(monsterFile(server, "a.txt")), outside);
    EXPECT_EQ(shown, expectedBanner(1) + "a.txt" + c.line + "\r\n" + expectedReport(c.report));
    EXPECT_TRUE(backupRuns(server).empty());
  }
}

}  // namespace

// Two names of one monster file, converted in one press as a second run
// would convert the second: the first name gets a new file, the second,
// still the old file then, is replaced in its turn; both keep the old
// bytes in the run's backup, each under its own name.
TEST(TalmereLinks, BothNamesOfAHardLinkedFileAreConvertedInOnePress) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), kOld);
  ASSERT_EQ(link(monsterFile(server, "a.txt").c_str(), monsterFile(server, "b.txt").c_str()), 0);
  const Text shown = pressStartOnce(server);
  for (const char* name : {"a.txt", "b.txt"}) {
    EXPECT_NE(shown.find(expectedLogLine(name)), Text::npos) << name;
    EXPECT_EQ(readBytes(monsterFile(server, name)), kNew) << name;
  }
  EXPECT_NE(fs::hard_link_count(monsterFile(server, "a.txt")), 2u);  // two files now
  ASSERT_EQ(backupRuns(server).size(), 1u);
  const std::string run = backupRuns(server)[0];
  EXPECT_EQ(readBytes(backupOf(server, run, "Envir/MonUseItems/a.txt")), kOld);
  EXPECT_EQ(readBytes(backupOf(server, run, "Envir/MonUseItems/b.txt")), kOld);
}

// A link of any kind among the monster files (to a file, to a folder,
// naming nothing, to itself) is listed, logged and counted as a link left
// alone; nothing it leads to changes.
TEST(TalmereLinks, ALinkOfAnyKindIsLoggedAndCounted) {
  TempServer server;
  writeBytes(server.envir + "/Merchant.txt", kOld);
  fs::create_directory(server.root + "/folder.txt");
  struct Case {
    const char* name;
    std::string target;
  };
  const Case cases[] = {{"file.txt", "../Merchant.txt"},
                        {"folder.txt", server.root + "/folder.txt"},
                        {"dangling.txt", "nowhere.txt"},
                        {"loop.txt", "loop.txt"}};
  for (const Case& c : cases) ASSERT_EQ(symlink(c.target.c_str(), monsterFile(server, c.name).c_str()), 0) << c.name;
  const Text shown = pressStartOnce(server);
  for (const Case& c : cases) {
    EXPECT_NE(shown.find(expectedLinkLine(c.name)), Text::npos) << c.name;
    EXPECT_EQ(linkTarget(monsterFile(server, c.name)), c.target) << c.name;
  }
  EXPECT_TRUE(shown.starts_with(expectedBanner(4))) << shown;
  EXPECT_TRUE(shown.ends_with(expectedReport({.links = 4}))) << shown;
  EXPECT_EQ(readBytes(server.envir + "/Merchant.txt"), kOld);
  EXPECT_TRUE(fs::is_empty(server.root + "/folder.txt"));
  EXPECT_TRUE(backupRuns(server).empty());
}
