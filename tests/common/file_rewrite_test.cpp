// openForRewrite, fileWrite, fileClose: the target keeps every old byte
// until a complete new content replaces it, whatever fails on the way.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "tests/common/file_fixture.h"
#include "tests/support/faults.h"
#include "tests/support/files_testing.h"

namespace {

namespace fs = std::filesystem;

const Text kPath = ".\\Envir\\Merchant.txt";

class Rewrite : public InServerDir {
 protected:
  std::string target() const { return server_.path("Envir/Merchant.txt"); }
  void writeOld() { writeBytes(target(), "old\r\ncontent"); }
  // Names in Envir other than the directories the server starts with.
  std::vector<std::string> looseFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server_.envir)) {
      if (!entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    return names;
  }
  mode_t modeOf(const std::string& path) const {
    struct stat info;
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }
};

TEST_F(Rewrite, ReplacesTheContentWholeAtClose) {
  writeOld();
  chmod(target().c_str(), 0640);
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileWrite(file, "new\r\n"));
  EXPECT_TRUE(fileWrite(file, ""));
  EXPECT_TRUE(fileWrite(file, "\xD0\xC5"));
  EXPECT_EQ(readBytes(target()), "old\r\ncontent");
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(readBytes(target()), "new\r\n\xD0\xC5");
  EXPECT_EQ(modeOf(target()), 0640u);
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"});
}

// A long text made of lines, a little over 20 MB.
std::string longText() {
  std::string text;
  for (int i = 0; text.size() < (20u << 20); ++i) text += std::to_string(i) + "\xD0\xC5\r\n";
  return text;
}

// A long text arrives whole, however the system splits its writes.
TEST_F(Rewrite, LongTextArrivesWhole) {
  const std::string text = longText();
  writeOld();
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileWrite(file, "head|"));
  EXPECT_TRUE(fileWrite(file, text));
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(readBytes(target()), "head|" + text);
}

TEST_F(Rewrite, NothingWrittenLeavesAnEmptyFile) {
  writeOld();
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(readBytes(target()), "");
}

// A new file stays absent until its whole content is in place; meanwhile
// no second rewrite of it is let in.
TEST_F(Rewrite, ANewFileAppearsOnlyWhenComplete) {
  const Text path = ".\\Envir\\GroupItemList.txt";
  const FileNumber file = openForRewrite(path);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileWrite(file, "1\t2"));
  EXPECT_FALSE(pathExists(server_.path("Envir/GroupItemList.txt")));
  ReadOutcome outcome{};
  readWholeFile(path, &outcome);
  EXPECT_EQ(outcome, ReadOutcome::Missing);
  EXPECT_EQ(openForRewrite(path), 0);
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(readBytes(server_.path("Envir/GroupItemList.txt")), "1\t2");
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"GroupItemList.txt"});
}

// A disk that fills up, or a kill, while a new file is written leaves no
// file at all, not an empty one; the next rewrite removes what the killed
// one left behind.
TEST_F(Rewrite, ANewFileThatFailsOrIsKilledStaysAbsent) {
  const Text path = ".\\Envir\\GroupItemList.txt";
  {
    ScopedFaults faults;
    const FileNumber file = openForRewrite(path);
    ASSERT_GT(file, 0);
    injectFault({.call = FileCall::Write, .error = ENOSPC, .shortWrite = 3});
    EXPECT_FALSE(fileWrite(file, "1\t2\t3"));
    EXPECT_FALSE(fileClose(file));
  }
  EXPECT_TRUE(looseFiles().empty());

  EXPECT_EXIT(
      {
        injectFault({.call = FileCall::Write, .passes = 1, .signal = SIGKILL});
        const FileNumber file = openForRewrite(path);
        fileWrite(file, "first part ");
        fileWrite(file, "second part");
        std::exit(3);
      },
      testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(looseFiles(), std::vector<std::string>{".GroupItemList.txt.tmp"});

  const FileNumber file = openForRewrite(path);
  ASSERT_GT(file, 0);
  fileWrite(file, "new");
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"GroupItemList.txt"});
  EXPECT_EQ(readBytes(server_.path("Envir/GroupItemList.txt")), "new");
}

// A temporary file that no program holds was left by a killed run and is
// removed; one that a running program holds keeps the rewrite out.
TEST_F(Rewrite, RemovesStaleTemporaryFilesButNotOnesInUse) {
  writeOld();
  const std::string temp = server_.path("Envir/.Merchant.txt.tmp");
  writeBytes(temp, "half of an earlier run");
  FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  fileWrite(file, "new");
  EXPECT_TRUE(fileClose(file));
  EXPECT_EQ(readBytes(target()), "new");
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"});

  writeBytes(temp, "being written");
  const int other = open(temp.c_str(), O_RDONLY);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  EXPECT_EQ(openForRewrite(kPath), 0);
  close(other);
  EXPECT_EQ(readBytes(temp), "being written");
  EXPECT_EQ(readBytes(target()), "new");
}

TEST_F(Rewrite, KeepsASymbolicLinkAndReplacesWhatItNames) {
  writeBytes(server_.path("elsewhere.txt"), "old");
  fs::create_symlink(server_.path("elsewhere.txt"), target());
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  fileWrite(file, "new");
  EXPECT_TRUE(fileClose(file));
  EXPECT_TRUE(fs::is_symlink(target()));
  EXPECT_EQ(readBytes(server_.path("elsewhere.txt")), "new");
}

TEST_F(Rewrite, NumbersThatNameNoFileDoNothing) {
  for (const FileNumber file : {0, -1, 7, 1000}) {
    EXPECT_FALSE(fileWrite(file, "x")) << file;
    EXPECT_FALSE(fileClose(file)) << file;
  }
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileClose(file));
  EXPECT_FALSE(fileWrite(file, "x"));
  EXPECT_FALSE(fileClose(file));
}

TEST_F(Rewrite, WhileOpenNoOneElseReadsOrWrites) {
  writeOld();
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  ReadOutcome outcome{};
  EXPECT_EQ(readWholeFile(kPath, &outcome), "");
  EXPECT_EQ(outcome, ReadOutcome::Held);
  EXPECT_EQ(openForRewrite(kPath), 0);
  EXPECT_TRUE(fileClose(file));
}

// Each situation refuses the open and leaves the old file and the
// directory as they were.
TEST_F(Rewrite, RefusedOpensChangeNothing) {
  struct Case {
    const char* name;
    Text path;
    void (*prepare)(const std::string& target, const std::string& envir);
  };
  const Case cases[] = {
      {"EmptyPath", "", [](const std::string&, const std::string&) {}},
      {"MissingDirectory", ".\\Envir\\Nowhere\\Merchant.txt", [](const std::string&, const std::string&) {}},
      {"TargetIsDirectory", ".\\Envir\\UserData", [](const std::string&, const std::string&) {}},
      {"ReadOnlyFile", kPath, [](const std::string& file, const std::string&) { chmod(file.c_str(), 0444); }},
      {"ReadOnlyDirectory", kPath, [](const std::string&, const std::string& envir) { chmod(envir.c_str(), 0555); }},
      {"TemporaryRefused", kPath,
       [](const std::string&, const std::string&) {
         injectFault({.call = FileCall::Open, .error = EACCES, .pathEnding = ".tmp"});
       }},
      {"TargetRefused", kPath, [](const std::string&, const std::string&) {
         injectFault({.call = FileCall::Open, .error = EACCES});
       }}};
  for (const Case& c : cases) {
    writeOld();
    c.prepare(target(), server_.envir);
    EXPECT_EQ(openForRewrite(c.path), 0) << c.name;
    restoreFileSystem();
    chmod(server_.envir.c_str(), 0755);
    chmod(target().c_str(), 0644);
    EXPECT_EQ(readBytes(target()), "old\r\ncontent") << c.name;
    EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"}) << c.name;
  }
}

TEST_F(Rewrite, NewFileRefusedLeavesNoFile) {
  injectFault({.call = FileCall::Open, .error = ENOSPC, .pathEnding = ".tmp"});
  EXPECT_EQ(openForRewrite(kPath), 0);
  EXPECT_TRUE(looseFiles().empty());
}

TEST_F(Rewrite, FileLockedElsewhereIsRefused) {
  writeOld();
  const int other = open(target().c_str(), O_RDONLY);
  ASSERT_EQ(flock(other, LOCK_SH), 0);
  EXPECT_EQ(openForRewrite(kPath), 0);
  close(other);
  EXPECT_EQ(readBytes(target()), "old\r\ncontent");
}

// Writes fail half way (no space); later writes are refused too and the
// close leaves the old content.
TEST_F(Rewrite, FailedWriteKeepsTheOldContent) {
  writeOld();
  const FileNumber file = openForRewrite(kPath);
  ASSERT_GT(file, 0);
  EXPECT_TRUE(fileWrite(file, "first"));
  // The first write of "second part" takes 5 bytes, the next finds no space.
  injectFault({.call = FileCall::Write, .error = ENOSPC, .shortWrite = 5});
  EXPECT_FALSE(fileWrite(file, "second part"));
  restoreFileSystem();
  EXPECT_FALSE(fileWrite(file, "third"));
  EXPECT_FALSE(fileClose(file));
  EXPECT_EQ(readBytes(target()), "old\r\ncontent");
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"});
}

TEST_F(Rewrite, FailedFlushOrRenameKeepsTheOldContent) {
  const std::pair<const char*, Fault> cases[] = {
      {"fsync", {.call = FileCall::Flush, .error = EIO}},
      {"rename", {.call = FileCall::Replace, .error = EXDEV}}};
  for (const auto& [name, fault] : cases) {
    writeOld();
    const FileNumber file = openForRewrite(kPath);
    ASSERT_GT(file, 0) << name;
    EXPECT_TRUE(fileWrite(file, "new")) << name;
    injectFault(fault);
    EXPECT_FALSE(fileClose(file)) << name;
    restoreFileSystem();
    EXPECT_EQ(readBytes(target()), "old\r\ncontent") << name;
    EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"}) << name;
  }
}

// Names of up to 255 bytes are rewritten, each through a temporary name
// of its own that fits: two long names with the same start, one cut in
// the middle of a Chinese character, rewritten at once.
TEST_F(Rewrite, NamesUpToTheLongestAreRewritten) {
  const std::string stem(240, 'a');
  const std::string names[] = {
      std::string(251, 'n') + ".txt",                   // 255 bytes
      stem + "\xE5\xA5\x97\xE8\xA3\x85" + "1.txt",  // 252 bytes, 套装 across the cut
      stem + "\xE5\xA5\x97\xE8\xA3\x85" + "2.txt",
  };
  FileNumber files[3];
  for (int i = 0; i < 3; ++i) {
    writeBytes(server_.path("Envir/" + names[i]), "old");
    files[i] = openForRewrite(".\\Envir\\" + textNameOf(names[i]));
    ASSERT_GT(files[i], 0) << i;
    EXPECT_TRUE(fileWrite(files[i], "new " + std::to_string(i)));
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(fileClose(files[i])) << i;
    EXPECT_EQ(readBytes(server_.path("Envir/" + names[i])), "new " + std::to_string(i)) << i;
  }
  EXPECT_EQ(looseFiles().size(), 3u);  // no temporary file left
}

TEST_F(Rewrite, SeveralFilesAtOnceHaveTheirOwnNumbers) {
  const FileNumber a = openForRewrite(".\\Envir\\a.txt");
  const FileNumber b = openForRewrite(".\\Envir\\b.txt");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  fileWrite(b, "B");
  fileWrite(a, "A");
  EXPECT_TRUE(fileClose(a));
  EXPECT_TRUE(fileClose(b));
  EXPECT_EQ(readBytes(server_.path("Envir/a.txt")), "A");
  EXPECT_EQ(readBytes(server_.path("Envir/b.txt")), "B");
}

}  // namespace

namespace {

TEST_F(Rewrite, FilesOpenAtProgramEndAreDiscarded) {
  writeOld();
  EXPECT_EXIT(
      {
        const FileNumber file = openForRewrite(kPath);
        fileWrite(file, file > 0 ? "half of the new" : "");
        std::exit(file > 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(readBytes(target()), "old\r\ncontent");
  EXPECT_EQ(looseFiles(), std::vector<std::string>{"Merchant.txt"});
}

}  // namespace
