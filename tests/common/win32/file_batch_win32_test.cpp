// A batch of rewrites on Windows waits for the disk as git's batch flush
// does where ntdll has NtFlushBuffersFileEx (each file's data, then one
// full flush per volume) and with FlushFileBuffers of each file where it
// has not; the host table's choice follows ntdll, and both choices are
// run here through the call table. A flush that fails keeps the old bytes.
#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

// The calls the batch made, by kind; each goes on to the host's own
// FlushFileBuffers, so the files do reach the disk.
struct Flushes {
  int data = 0, volume = 0, whole = 0;
  bool dataFails = false;
} flushes;

bool countedData(FileHandle file) {
  ++flushes.data;
  return !flushes.dataFails && hostFileSystem().flush(file);
}
bool countedVolume(FileHandle file) {
  ++flushes.volume;
  return hostFileSystem().flush(file);
}
bool countedWhole(FileHandle file) {
  ++flushes.whole;
  return hostFileSystem().flush(file);
}

class BatchWin32 : public Win32FilesTest {
 protected:
  static Text path(const std::string& name) { return ".\\Envir\\MonUseItems\\" + name; }
  // Three files with old bytes, added to a batch with new ones and finished.
  std::vector<bool> rewriteThree() {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) putBytes(path(name), std::string("old ") + name);
    RewriteBatch batch;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
      EXPECT_TRUE(addToBatch(batch, path(name), std::string("new ") + name)) << name;
    }
    return doneEach(finishBatch(batch));
  }
};

TEST_F(BatchWin32, TheHostFlushesAsNtdllAllows) {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  ASSERT_NE(ntdll, nullptr);
  const bool hasDataFlush = GetProcAddress(ntdll, "NtFlushBuffersFileEx") != nullptr;
  EXPECT_EQ(hostFileSystem().flushData != nullptr, hasDataFlush);
  EXPECT_EQ(hostFileSystem().syncFileSystem != nullptr, hasDataFlush);
  EXPECT_FALSE(hostFileSystem().replacesHeldFile);  // ReplaceFileW opens the new file without sharing
}

TEST_F(BatchWin32, EachFilesDataThenOneFullFlushPerVolumeOrAFullFlushOfEach) {
  struct Case {
    const char* name;
    bool dataFlush;  // the table has flushData and syncFileSystem
    Flushes expected;
  };
  const Case cases[] = {
      {"NtFlushBuffersFileEx found", true, {3, 1, 0}},
      {"NtFlushBuffersFileEx missing (wine 8)", false, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flushes = {};
    fileSystem().flushData = c.dataFlush ? countedData : nullptr;
    fileSystem().syncFileSystem = c.dataFlush ? countedVolume : nullptr;
    fileSystem().flush = countedWhole;
    EXPECT_EQ(rewriteThree(), std::vector<bool>(3, true));
    EXPECT_EQ(flushes.data, c.expected.data);
    EXPECT_EQ(flushes.volume, c.expected.volume);
    EXPECT_EQ(flushes.whole, c.expected.whole);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(bytesAt(path(name)), std::string("new ") + name);
    EXPECT_EQ(entriesOf("Envir\\MonUseItems").size(), 3u);  // no temporary file left
    restoreFileSystem();
  }
}

TEST_F(BatchWin32, AFailedDataFlushKeepsTheOldBytes) {
  flushes = {};
  flushes.dataFails = true;
  fileSystem().flushData = countedData;
  fileSystem().syncFileSystem = countedVolume;
  EXPECT_EQ(rewriteThree(), std::vector<bool>(3, false));
  EXPECT_EQ(flushes.volume, 0);  // no file left to flush
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(bytesAt(path(name)), std::string("old ") + name);
  EXPECT_EQ(entriesOf("Envir\\MonUseItems").size(), 3u);
}

}  // namespace
