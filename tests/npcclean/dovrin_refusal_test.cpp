// Lists that Dovrin must not replace: one it could not read, one that
// holds a zero byte or line ends other than CR LF, one it can not write,
// and one whose directory .\Envir is missing. Each keeps every byte, and the operator is told why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/faults.h"

namespace {

// The GBK bytes of "无法转换" ("can not convert"), "无法读取" ("can not
// read") and "无法写入" ("can not write"), which the messages hold.
const std::string kCanNotConvert = "\xCE\xDE\xB7\xA8\xD7\xAA\xBB\xBB";
const std::string kCanNotRead = "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1";
const std::string kCanNotWrite = "\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB";

// Runs Dovrin, presses the start label, dismisses the message it shows
// and leaves by Esc.
HeadlessRun pressStartExpectingMessage(const TempServer& server) {
  return runDovrin(server, {pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
}

// Well-formed lines, more than three megabytes of them.
constexpr int kLongListLines = 300000;
std::string longWellFormedList() {
  std::string list;
  for (int line = 0; line < kLongListLines; ++line) list += "\xC9\xCC 12 a|b\r\n";
  return list;
}

struct RefusedCase {
  const char* name;
  std::string list;
  int loneLine = 0;  // the line of its first lone CR or LF, named in the message; 0: none
};

// "第 N 行" in GBK: how the message names a line.
std::string lineNamed(int line) { return "\xB5\xDA " + std::to_string(line) + " \xD0\xD0"; }

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedListTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedListTest, StartLabelKeepsEveryByteAndSaysWhy) {
  TempServer server;
  writeBytes(merchantListPath(server), GetParam().list);
  const HeadlessRun run = pressStartExpectingMessage(server);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kCanNotConvert), std::string::npos);
  if (GetParam().loneLine > 0) {
    EXPECT_NE(run.messages[0].find(lineNamed(GetParam().loneLine)), std::string::npos) << run.messages[0];
  }
  EXPECT_EQ(readBytes(merchantListPath(server)), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    DovrinRefusal, RefusedListTest,
    testing::Values(
        RefusedCase{"ZeroByteInALine", std::string("a b\r\nc\0d e\r\nf g\r\n", 17)},
        RefusedCase{"ZeroByteAtTheEnd", std::string("a b\r\n\0", 6)},
        RefusedCase{"LineEndsInLfAlone", "a b\nc d\n", 1},
        RefusedCase{"LineEndsInCrAlone", "a b\rc d\r", 1},
        RefusedCase{"OneLoneLfAmongCrLf", "a b\r\nc d\ne f\r\n", 2},
        RefusedCase{"OneLoneCrAmongCrLf", "a b\r\nc d\re f\r\n", 2},
        RefusedCase{"CrBeforeCrLf", "a b\r\r\nc\r\n", 1},
        // A lone lead byte takes the CR as its trail byte: the line end
        // would not be seen and the two lines would merge.
        RefusedCase{"LoneLeadByteBeforeCrLf", "a b\xC9\r\nc d\r\n", 1},
        // The fault far from the start of a long list.
        RefusedCase{"ZeroByteFarIntoALongList", longWellFormedList() + std::string("x\0y\r\n", 5)},
        RefusedCase{"LoneLfFarIntoALongList", longWellFormedList() + "x\ny\r\n", kLongListLines + 1},
        RefusedCase{"LoneCrAfterALoneLfLaterOn", "a\r\nb\r\nc\rd\r\ne\nf\r\n", 3}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DovrinRefusal, WellFormedGbkBeforeCrLfIsAccepted) {
  // "商人" ends right before the CR LF; its bytes pair up, so the line end counts.
  TempServer server;
  EXPECT_EQ(convertWithDovrin(server, "a \xC9\xCC\xC8\xCB\r\nb\r\n"), "a\t\xC9\xCC\xC8\xCB\t\r\nb\t\r\n");
}

TEST(DovrinRefusal, UnreadableListIsNotEmptied) {
  // A directory in the list's place exists but can not be read.
  TempServer server;
  ASSERT_EQ(mkdir(merchantListPath(server).c_str(), 0755), 0);
  writeBytes(merchantListPath(server) + "/keep.txt", "kept");
  const HeadlessRun run = pressStartExpectingMessage(server);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kCanNotRead), std::string::npos);
  EXPECT_EQ(readBytes(merchantListPath(server) + "/keep.txt"), "kept");
}

// A named pipe in the list's place reads as unreadable at once (no wait
// for a writer), and it stays a pipe.
TEST(DovrinRefusal, ANamedPipeAsTheListIsUnreadable) {
  TempServer server;
  ASSERT_EQ(mkfifo(merchantListPath(server).c_str(), 0644), 0);
  const HeadlessRun run = pressStartExpectingMessage(server);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kCanNotRead), std::string::npos);
  struct stat info;
  ASSERT_EQ(lstat(merchantListPath(server).c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(DovrinRefusal, ReadOnlyListIsNotWrittenAndTheOperatorIsTold) {
  TempServer server;
  const std::string list = "a b c\r\n";
  writeBytes(merchantListPath(server), list);
  ASSERT_EQ(chmod(merchantListPath(server).c_str(), 0444), 0);
  const HeadlessRun run = pressStartExpectingMessage(server);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(kCanNotWrite), std::string::npos);
  EXPECT_EQ(readBytes(merchantListPath(server)), list);
}

// Ways the start label's work can fail: reading the list, or rewriting it
// on the way to the disk. Either way the list keeps its bytes and the
// message says which.
struct FileFailure {
  const char* name;
  Fault fault;
  const char* list;
  const std::string* told;  // a part of the message
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const FileFailure& c, std::ostream* os) { *os << c.name; }

class FileFailureTest : public testing::TestWithParam<FileFailure> {};

TEST_P(FileFailureTest, KeepsTheListAndTellsTheOperator) {
  TempServer server;
  writeBytes(merchantListPath(server), GetParam().list);
  HeadlessRun run;
  {
    ScopedFaults faults;
    injectFault(GetParam().fault);
    run = pressStartExpectingMessage(server);
  }
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(*GetParam().told), std::string::npos);
  EXPECT_EQ(readBytes(merchantListPath(server)), GetParam().list);
}

// A list for the read failures; for the write failures one with more than
// eight fields and an empty line, so every part of the conversion is written.
constexpr const char* kListRead = "a b c\r\nd e f\r\n";
constexpr const char* kListChanged = "a b c d e f g h i j\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    DovrinRefusal, FileFailureTest,
    testing::Values(
        FileFailure{"OpenRefused", {.call = FileCall::Open, .error = EACCES, .pathEnding = "Merchant.txt"},
                    kListRead, &kCanNotRead},
        FileFailure{"ReadFails", {.call = FileCall::Read, .error = EIO, .pathEnding = "Merchant.txt"},
                    kListRead, &kCanNotRead},
        FileFailure{"NoSpace", {.call = FileCall::Write, .error = ENOSPC}, kListChanged, &kCanNotWrite},
        // Three bytes go out, then the disk is full.
        FileFailure{"NoSpacePartWay", {.call = FileCall::Write, .error = ENOSPC, .shortWrite = 3},
                    kListChanged, &kCanNotWrite},
        FileFailure{"FlushFails", {.call = FileCall::Flush, .error = EIO}, kListChanged, &kCanNotWrite},
        FileFailure{"ReplacementFails", {.call = FileCall::Replace, .error = EXDEV}, kListChanged,
                    &kCanNotWrite}),
    [](const testing::TestParamInfo<FileFailure>& info) { return std::string(info.param.name); });

// Started outside a server directory: no .\Envir to write the list into.
// The operator is told so, not that the list is read-only or held, and no
// directory or file is made.
TEST(DovrinRefusal, WithoutEnvirTheOperatorIsToldTheDirectoryIsMissing) {
  TempServer server;
  std::filesystem::remove_all(server.envir);
  const HeadlessRun run = pressStartExpectingMessage(server);
  EXPECT_EQ(run.messages, std::vector<Text>{dovrinTexts().noEnvir});
  EXPECT_FALSE(pathExists(server.envir));
}

TEST(DovrinRefusal, SuccessfulWriteShowsNoMessage) {
  TempServer server;
  writeBytes(merchantListPath(server), "a b\r\n");
  const HeadlessRun run = runDovrin(server, {pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  EXPECT_TRUE(run.messages.empty());
}

}  // namespace
