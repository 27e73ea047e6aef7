// The call table's calls on paths inside the current directory, on Linux:
// each folder on the way is opened without following a link, so no call
// reaches through a folder that is a link (to a folder inside or outside
// the server directory), while the last component keeps its call's rule
// and an absolute path is used as it is; while folders are kept, a folder
// once opened is the one acted on even after its name was swapped for a
// link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/file_calls.h"
#include "tests/common/file_fixture.h"

namespace {

namespace fs = std::filesystem;

class OpenedFolders : public InServerDir {
 protected:
  void SetUp() override {
    InServerDir::SetUp();
    writeBytes(server_.path("Envir/a.txt"), "live");
    outside_ = server_.root + "/outside";
    writeBytes(outside_ + "/a.txt", "outside");
    fs::create_directory_symlink("Envir", server_.path("inside"));
    fs::create_directory_symlink(outside_, server_.path("away"));
  }
  std::string outside_;
};

TEST_F(OpenedFolders, NoCallReachesThroughAFolderThatIsALink) {
  const FileSystemCalls& calls = hostFileSystem();
  struct Case {
    const char* what;
    std::function<bool(const std::string& folder)> reached;  // true when the call went through
  };
  const Case cases[] = {
      {"open to read", [&](const std::string& f) {
         FileHandle file = kNoFile;
         const bool opened = calls.open((f + "/a.txt").c_str(), OpenMode::ReadThroughLink, &file) == FileResult::Done;
         if (opened) calls.close(file);
         return opened;
       }},
      {"create", [&](const std::string& f) {
         FileHandle file = kNoFile;
         const bool made = calls.open((f + "/new.txt").c_str(), OpenMode::CreateTemp, &file) == FileResult::Done;
         if (made) calls.close(file);
         return made;
       }},
      {"stat following", [&](const std::string& f) {
         FileInfo info;
         return calls.statPath((f + "/a.txt").c_str(), true, &info) == FileResult::Done;
       }},
      {"stat", [&](const std::string& f) {
         FileInfo info;
         return calls.statPath((f + "/a.txt").c_str(), false, &info) == FileResult::Done;
       }},
      {"list", [&](const std::string& f) {
         FileHandle listing = kNoFile;
         const bool listed = calls.openListing(f.c_str(), &listing) == FileResult::Done;
         if (listed) calls.closeListing(listing);
         return listed;
       }},
      {"list below", [&](const std::string& f) {
         fs::create_directories(server_.path("Envir/sub"));
         fs::create_directories(outside_ + "/sub");
         FileHandle listing = kNoFile;
         const bool listed = calls.openListing((f + "/sub").c_str(), &listing) == FileResult::Done;
         if (listed) calls.closeListing(listing);
         return listed;
       }},
      {"make a directory", [&](const std::string& f) {
         return calls.makeDirectory((f + "/made").c_str()) == FileResult::Done;
       }},
      {"link", [&](const std::string& f) { return calls.link((f + "/a.txt").c_str(), (f + "/b.txt").c_str()); }},
      {"link into", [&](const std::string& f) { return calls.link("./Envir/a.txt", (f + "/c.txt").c_str()); }},
      {"rename", [&](const std::string& f) { return calls.replace((f + "/a.txt").c_str(), (f + "/d.txt").c_str()); }},
      {"remove", [&](const std::string& f) { return calls.remove((f + "/a.txt").c_str()); }},
      {"may write", [&](const std::string& f) { return calls.mayWrite((f + "/sub").c_str()); }},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"./inside", "inside", "./away", "away/."}) {
      EXPECT_FALSE(c.reached(folder)) << c.what << " through " << folder;
    }
  }
  EXPECT_EQ(readBytes(server_.path("Envir/a.txt")), "live");
  EXPECT_EQ(readBytes(outside_ + "/a.txt"), "outside");
  for (const char* name : {"new.txt", "made", "b.txt", "c.txt", "d.txt"}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(server_.path("Envir/") + name))) << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside_ + "/" + name))) << name;
  }
  // The same calls on the folder itself, and through the link by an
  // absolute path (a drive's place may be a link), reach it.
  for (const Case& c : cases) {
    if (std::string(c.what) == "remove" || std::string(c.what) == "rename") continue;
    EXPECT_TRUE(c.reached("./Envir")) << c.what;
  }
  FileInfo info;
  EXPECT_EQ(calls.statPath((server_.path("away") + "/a.txt").c_str(), false, &info), FileResult::Done);
  FileHandle listing = kNoFile;
  ASSERT_EQ(calls.openListing(server_.path("away").c_str(), &listing), FileResult::Done);
  calls.closeListing(listing);
}

// The last component keeps its call's rule: a link there is followed by
// a stat that follows and by ReadThroughLink, told by Read and by a stat
// that does not follow.
TEST_F(OpenedFolders, TheLastComponentKeepsItsCallsRule) {
  const FileSystemCalls& calls = hostFileSystem();
  fs::create_symlink("a.txt", server_.path("Envir/linked.txt"));
  FileInfo info;
  ASSERT_EQ(calls.statPath("./Envir/linked.txt", true, &info), FileResult::Done);
  EXPECT_EQ(info.kind, FileKind::Regular);
  ASSERT_EQ(calls.statPath("./Envir/linked.txt", false, &info), FileResult::Done);
  EXPECT_EQ(info.kind, FileKind::Link);
  FileHandle file = kNoFile;
  EXPECT_EQ(calls.open("./Envir/linked.txt", OpenMode::Read, &file), FileResult::Link);
  ASSERT_EQ(calls.open("./Envir/linked.txt", OpenMode::ReadThroughLink, &file), FileResult::Done);
  calls.close(file);
  ASSERT_EQ(calls.statPath("./inside", true, &info), FileResult::Done);  // the folder link itself, last
  EXPECT_EQ(info.kind, FileKind::Directory);
}

// Kept, the folders opened are acted on: a folder renamed away and a link
// put in its place after it was opened does not redirect a later call.
TEST_F(OpenedFolders, AKeptFolderIsTheOneActedOnAfterItsNameWasSwapped) {
  const FileSystemCalls& calls = hostFileSystem();
  fs::create_directories(server_.path("Envir/box"));
  calls.keepFolders(true);
  FileInfo info;
  ASSERT_EQ(calls.statPath("./Envir/box/none.txt", false, &info), FileResult::Missing);  // box opened
  fs::rename(server_.path("Envir/box"), server_.path("Envir/moved"));
  fs::create_directory_symlink(outside_, server_.path("Envir/box"));
  FileHandle file = kNoFile;
  ASSERT_EQ(calls.open("./Envir/box/new.txt", OpenMode::CreateTemp, &file), FileResult::Done);
  calls.close(file);
  calls.keepFolders(false);
  EXPECT_TRUE(fs::exists(server_.path("Envir/moved/new.txt")));
  EXPECT_FALSE(fs::exists(outside_ + "/new.txt"));
  // Let go, the name is walked again, and the link refused.
  EXPECT_NE(calls.open("./Envir/box/other.txt", OpenMode::CreateTemp, &file), FileResult::Done);
  EXPECT_FALSE(fs::exists(outside_ + "/other.txt"));
}

// A folder made is opened right after it was made: its mode is set on
// that folder even when a link took its name in between.
TEST_F(OpenedFolders, ANewFoldersModeIsSetOnTheFolderMade) {
  const FileSystemCalls& calls = hostFileSystem();
  fs::permissions(outside_, fs::perms::owner_all);
  ASSERT_EQ(calls.makeDirectory("./Envir/new"), FileResult::Done);
  fs::rename(server_.path("Envir/new"), server_.path("Envir/moved"));
  fs::create_directory_symlink(outside_, server_.path("Envir/new"));
  FileInfo like;
  like.permissions = 0751;
  like.owner = (static_cast<uint64_t>(getuid()) << 32) | getgid();
  EXPECT_TRUE(calls.setDirectoryPermissions("./Envir/new", like));
  EXPECT_EQ(fs::status(server_.path("Envir/moved")).permissions(), static_cast<fs::perms>(0751));
  EXPECT_EQ(fs::status(outside_).permissions(), fs::perms::owner_all);
  // Asked again, by the name that is a link now: refused.
  EXPECT_FALSE(calls.setDirectoryPermissions("./Envir/new", like));
  EXPECT_EQ(fs::status(outside_).permissions(), fs::perms::owner_all);
}

}  // namespace
