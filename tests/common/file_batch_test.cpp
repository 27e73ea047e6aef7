// A batch of rewrites: every target keeps its old bytes until the batch
// is finished, the batch waits for the disk once, and each file that
// failed keeps its old bytes while the others are replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "tests/support/file_calls.h"
#include "common/files/files.h"
#include "tests/support/files_testing.h"
#include "tests/common/file_fixture.h"
#include "tests/support/faults.h"

namespace {

namespace fs = std::filesystem;

// The fixture names each file in two ways: host() gives the path for direct access to the disk,
// path() the backslash form that the code under test takes. Both must lead to the same file, or
// the checks would look at something the batch never touched.
class Batch : public InServerDir {
 protected:
  std::string host(const std::string& name) const { return server_.path("Envir/MonUseItems/" + name); }
  static Text path(const std::string& name) { return ".\\Envir\\MonUseItems\\" + name; }
  void writeOld(const std::vector<std::string>& names) {
    for (const std::string& name : names) writeBytes(host(name), "old " + name);
  }
  // Temporary files are named like ".b.txt.tmp"; the directory iterator also yields names that
  // start with a dot, so the ending alone finds them.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server_.envir + "/MonUseItems")) {
      if (entry.path().filename().string().ends_with(".tmp")) names.push_back(entry.path().filename());
    }
    return names;
  }
};

TEST_F(Batch, ReplacesEveryFileAfterOneWaitForTheDisk) {
  writeOld({"a.txt", "b.txt"});
  chmod(host("a.txt").c_str(), 0640);
  writeBytes(server_.path("elsewhere.txt"), "old link");
  fs::create_symlink(server_.path("elsewhere.txt"), host("link.txt"));
  injectFault({.call = FileCall::SyncFileSystem, .passes = 1000});  // counts the flushes only
  injectFault({.call = FileCall::Flush, .passes = 1000});

  RewriteBatch batch;
  for (const char* name : {"a.txt", "b.txt", "link.txt", "new.txt"}) {
    EXPECT_TRUE(addToBatch(batch, path(name), std::string("new ") + name)) << name;
  }
  // Until the batch is finished: old bytes, no new file, and the targets
  // held against readers and other rewrites.
  EXPECT_EQ(readBytes(host("a.txt")), "old a.txt");
  EXPECT_FALSE(pathExists(host("new.txt")));
  ReadOutcome outcome{};
  readWholeFile(path("b.txt"), &outcome);
  EXPECT_EQ(outcome, ReadOutcome::Held);
  EXPECT_EQ(openForRewrite(path("b.txt")), 0);
  EXPECT_EQ(openForRewrite(path("new.txt")), 0);

  EXPECT_EQ(doneEach(finishBatch(batch)), std::vector<bool>(4, true));
  EXPECT_EQ(faultCalls(FileCall::SyncFileSystem) + faultCalls(FileCall::Flush), 1);
  for (const char* name : {"a.txt", "b.txt", "new.txt"}) EXPECT_EQ(readBytes(host(name)), std::string("new ") + name);
  EXPECT_EQ(readBytes(server_.path("elsewhere.txt")), "new link.txt");
  EXPECT_TRUE(fs::is_symlink(host("link.txt")));
  struct stat info;
  stat(host("a.txt").c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_TRUE(temporaryFiles().empty());
}

struct FailureCase {
  const char* what;
  void (*arm)();               // injects the fault
  std::vector<bool> added;     // addToBatch's results for a, b, c
  // Shorter than added when an add fails: {true, false, true} leaves two results, for a and c.
  std::vector<bool> replaced;  // finishBatch's results for the files added
};

TEST_F(Batch, AFileThatFailsKeepsItsOldBytesAndTheOthersAreReplaced) {
  const std::vector<FailureCase> cases = {
      {"disk full writing b",
       [] { injectFault({.call = FileCall::Write, .error = ENOSPC, .pathEnding = "/.b.txt.tmp"}); },
       {true, false, true}, {true, true}},
      {"flush of the batch", [] { injectFault({.call = FileCall::SyncFileSystem, .error = EIO}); },
       {true, true, true}, {false, false, false}},
      {"rename of b", [] { injectFault({.call = FileCall::Replace, .error = EIO, .pathEnding = "/b.txt"}); },
       {true, true, true}, {true, false, true}},
      {"temporary file of c refused",
       [] { injectFault({.call = FileCall::Open, .error = EDQUOT, .pathEnding = "/.c.txt.tmp"}); },
       {true, true, false}, {true, true}},
  };
  // Also where the host lets the temporary file go before the rename (as
  // Windows does for ReplaceFileW): a failed rename removes it all the same.
  for (const bool held : {true, false})
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(held ? "renamed held" : "let go first");
    ScopedFaults faults;
    writeOld({"a.txt", "b.txt", "c.txt"});
    c.arm();
    fileSystem().replacesHeldFile = held;
    RewriteBatch batch;
    std::vector<bool> added;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) added.push_back(addToBatch(batch, path(name), "new"));
    EXPECT_EQ(added, c.added) << c.what;
    EXPECT_EQ(doneEach(finishBatch(batch)), c.replaced) << c.what;
    restoreFileSystem();
    std::size_t next = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".txt";
      const bool isNew = added[i] && c.replaced[next++];
      EXPECT_EQ(readBytes(host(name)), isNew ? "new" : "old " + name) << c.what << " " << name;
    }
    EXPECT_TRUE(temporaryFiles().empty()) << c.what;
  }
}

// A temporary file let go before its rename is removed after a failed
// rename only while its name still gives the file the replacement made:
// one that took the name meanwhile is another program's and stays.
bool takeTheTempsNameThenFail(const char* from, const char*) {
  std::remove(from);
  writeBytes(from, "another program's");
  return false;
}

TEST_F(Batch, AFailedRenameLeavesAFileThatTookTheTemporaryName) {
  writeOld({"a.txt"});
  fileSystem().replacesHeldFile = false;
  fileSystem().replace = takeTheTempsNameThenFail;
  RewriteBatch batch;
  EXPECT_TRUE(addToBatch(batch, path("a.txt"), "new"));
  EXPECT_EQ(doneEach(finishBatch(batch)), std::vector<bool>{false});
  restoreFileSystem();
  EXPECT_EQ(readBytes(host("a.txt")), "old a.txt");
  EXPECT_EQ(readBytes(host(".a.txt.tmp")), "another program's");
}

// Where the host flushes each file's data first (Windows with
// NtFlushBuffersFileEx), that goes before the one flush of the file
// system; a file whose data flush fails keeps its old bytes.
int dataFlushes = 0;
bool dataFlushFailingForB(FileHandle file) {
  ++dataFlushes;
  FileInfo info;
  return hostFileSystem().stat(file, &info) && info.size != 5;  // b's content is "new b"
}

TEST_F(Batch, EachFilesDataIsFlushedBeforeTheFileSystemWhereTheHostDoesSo) {
  writeOld({"a.txt", "b.txt", "c.txt"});
  dataFlushes = 0;
  fileSystem().flushData = dataFlushFailingForB;
  injectFault({.call = FileCall::SyncFileSystem, .passes = 1000});  // counts the flushes only
  RewriteBatch batch;
  EXPECT_TRUE(addToBatch(batch, path("a.txt"), "new"));
  EXPECT_TRUE(addToBatch(batch, path("b.txt"), "new b"));
  EXPECT_TRUE(addToBatch(batch, path("c.txt"), "new"));
  EXPECT_EQ(doneEach(finishBatch(batch)), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(dataFlushes, 3);
  EXPECT_EQ(faultCalls(FileCall::SyncFileSystem), 1);
  EXPECT_EQ(readBytes(host("a.txt")), "new");
  EXPECT_EQ(readBytes(host("b.txt")), "old b.txt");
  EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(Batch, ABatchDroppedUnfinishedChangesNothing) {
  writeOld({"a.txt"});
  {
    // The inner scope destroys the batch without finishBatch, so the checks below see what its
    // destructor leaves.
    RewriteBatch batch;
    EXPECT_TRUE(addToBatch(batch, path("a.txt"), "new"));
    EXPECT_TRUE(addToBatch(batch, path("new.txt"), "new"));
  }
  EXPECT_EQ(readBytes(host("a.txt")), "old a.txt");
  EXPECT_FALSE(pathExists(host("new.txt")));
  EXPECT_TRUE(temporaryFiles().empty());
}

// Where the host can not flush a whole file system, each file is flushed
// on its own, and a failed flush keeps that file's old bytes.
TEST_F(Batch, WithoutAFileSystemFlushEachFileIsFlushed) {
  writeOld({"a.txt", "b.txt"});
  fileSystem().syncFileSystem = nullptr;
  injectFault({.call = FileCall::Flush, .error = EIO, .pathEnding = "/.b.txt.tmp"});
  RewriteBatch batch;
  EXPECT_TRUE(addToBatch(batch, path("a.txt"), "new"));
  EXPECT_TRUE(addToBatch(batch, path("b.txt"), "new"));
  EXPECT_EQ(doneEach(finishBatch(batch)), (std::vector<bool>{true, false}));
  EXPECT_EQ(readBytes(host("a.txt")), "new");
  EXPECT_EQ(readBytes(host("b.txt")), "old b.txt");
}

TEST_F(Batch, IsFullAtItsFileOrByteLimit) {
  RewriteBatch batch;
  EXPECT_FALSE(batchIsFull(batch));
  ASSERT_TRUE(addToBatch(batch, path("big.txt"), std::string(kBatchByteLimit, 'x')));
  EXPECT_TRUE(batchIsFull(batch));
  finishBatch(batch);
  EXPECT_FALSE(batchIsFull(batch));
  for (std::size_t i = 0; i < batchFileLimit(); ++i) {
    std::string name = std::to_string(i);
    name.append(".txt");
    ASSERT_TRUE(addToBatch(batch, path(name), "x")) << i;
  }
  EXPECT_TRUE(batchIsFull(batch));
  EXPECT_EQ(doneEach(finishBatch(batch)), std::vector<bool>(batchFileLimit(), true));
}

}  // namespace
