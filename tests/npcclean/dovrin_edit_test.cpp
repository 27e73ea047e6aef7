// A merchant list changed after Dovrin converted it (an editor saved a new
// line while the window was open): the start label must not write over
// the edit. It leaves the file as the edit made it and says so; a list
// whose content did not change is written as usual.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/file_calls.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/play.h"

namespace {

// The GBK bytes of "被修改过" ("was modified"), which the message holds.
const std::string kWasModified = "\xB1\xBB\xD0\xDE\xB8\xC4\xB9\xFD";

const std::string kList = "a b c\r\n\r\nd e\r\n";

// True when a file beside `path` has a name that ends in ".tmp": a
// temporary file that a rewrite left behind.
bool temporaryFileBeside(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
    if (entry.path().extension() == ".tmp") return true;
  }
  return false;
}

// Sets the file's modification time back to `before`, so that only its
// content tells the change.
void keepModificationTime(const std::string& path, const struct stat& before) {
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct EditCase {
  const char* name;
  const char* list;  // before start-up; null: no list
  std::function<void(const std::string& path)> edit;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditedListTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditedListTest, StartLabelKeepsTheEditAndSaysSo) {
  const EditCase& c = GetParam();
  TempServer server;
  const std::string path = merchantListPath(server);
  if (c.list != nullptr) writeBytes(path, c.list);
  std::string edited;
  bool existsAfterEdit = false;
  const HeadlessRun run = runDovrin(server,
                                    {inspect([&] {
                                       c.edit(path);
                                  existsAfterEdit = pathExists(path);
                                  edited = readBytes(path);
                                }),
                                pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kWasModified), std::string::npos);
  EXPECT_EQ(pathExists(path), existsAfterEdit);
  EXPECT_EQ(readBytes(path), edited);
  EXPECT_FALSE(temporaryFileBeside(path));
}

INSTANTIATE_TEST_SUITE_P(
    DovrinEdit, EditedListTest,
    testing::Values(
        EditCase{"LineAppended", kList.c_str(),
                 [](const std::string& path) { writeBytes(path, kList + "new line\r\n"); }},
        EditCase{"SameSizeSameTime", kList.c_str(),
                 [](const std::string& path) {
                   struct stat before;
                   ASSERT_EQ(stat(path.c_str(), &before), 0);
                   writeBytes(path, "a b x\r\n\r\nd e\r\n");
                   keepModificationTime(path, before);
                 }},
        EditCase{"SavedByRenamingANewFile", kList.c_str(),
                 [](const std::string& path) {
                   writeBytes(path + ".new", "x y\r\n");
                   ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
                 }},
        EditCase{"Emptied", kList.c_str(), [](const std::string& path) { writeBytes(path, ""); }},
        EditCase{"Deleted", kList.c_str(),
                 [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }},
        EditCase{"CreatedWhereThereWasNone", nullptr,
                 [](const std::string& path) { writeBytes(path, "x y\r\n"); }}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(DovrinEdit, ListSavedWithItsOwnContentIsWritten) {
  TempServer server;
  const std::string path = merchantListPath(server);
  writeBytes(path, kList);
  const HeadlessRun run = runDovrin(server,
                                    {inspect([&] { writeBytes(path, kList); }), pressLabel(startLabel),
                                     pressEsc(dovrinMainWindow)});
  EXPECT_TRUE(run.messages.empty());
  EXPECT_TRUE(matchesWithLetters(readBytes(path), "a\tb\tc\t\r\n" + expectedMarkerLine() + "d\te\t\r\n"));
}

TEST(DovrinEdit, EditAfterAWriteIsKeptByTheNextPress) {
  // The first press writes; a line appended to the written list is kept
  // by the second press, which says so.
  TempServer server;
  const std::string path = merchantListPath(server);
  writeBytes(path, kList);
  std::string edited;
  const HeadlessRun run = runDovrin(server,
                                    {pressLabel(startLabel), inspect([&] {
                                       edited = readBytes(path) + "new line\r\n";
                                  writeBytes(path, edited);
                                }),
                                pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kWasModified), std::string::npos);
  EXPECT_EQ(readBytes(path), edited);
}

// The other program's edit, made once while the converted list is being
// flushed to disk (a large list takes a while).
std::function<void()> editDuringFlush;

bool flushEditingFirst(FileHandle file) {
  if (editDuringFlush) {
    std::function<void()> edit = std::move(editDuringFlush);
    editDuringFlush = nullptr;
    edit();
  }
  return hostFileSystem().flush(file);
}

TEST(DovrinEdit, AnEditSavedWhileTheListIsWrittenIsKept) {
  const std::string appended = "new line\r\n";
  TempServer server;
  const std::string path = merchantListPath(server);
  writeBytes(path, kList);
  // Saved an hour ago: its stamp alone could tell an untouched list.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const HeadlessRun run = play(server.mir200, dovrinProgram,
                               {inspect([&] {
                                  editDuringFlush = [&] { writeBytes(path, kList + appended); };
                                  fileSystem().flush = flushEditingFirst;
                                }),
                                pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  restoreFileSystem();
  EXPECT_EQ(editDuringFlush, nullptr);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kWasModified), std::string::npos);
  EXPECT_EQ(readBytes(path), kList + appended);
  EXPECT_FALSE(temporaryFileBeside(path));
}

}  // namespace
