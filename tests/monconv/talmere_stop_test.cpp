// A stop asked for while Talmere converts (Ctrl-C in the terminal) takes
// no more files: the batch under way is finished, so every file done is in
// place with its backup, the others are untouched, the run is finished
// (no marker left), and the report says how many files were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shell/run_stop.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"
#include "tests/support/file_calls.h"

namespace {

const std::string kSource = "[BaseInfo]\r\nDropItem=1\r\n";
const std::string kTarget = "[Info]\r\nDropUseItem=1\r\n";

// Forgets the stop and puts the host's open back when the test ends.
struct StopAfterTest {
  FileSystemCalls saved = fileSystem();
  ~StopAfterTest() {
    fileSystem() = saved;
    clearRunStop();
  }
};

// Asks for the stop when the monster file that ends in `stopAt` is opened
// for its read: that file is still taken, the next one is not.
std::string stopAt;
FileResult (*hostOpen)(const char*, OpenMode, FileHandle*) = nullptr;
FileResult openAndStop(const char* path, OpenMode mode, FileHandle* file) {
  const std::string_view named(path);
  if (mode == OpenMode::Read && !stopAt.empty() && named.ends_with(stopAt)) requestRunStop();
  return hostOpen(path, mode, file);
}

TEST(TalmereStop, AStopFinishesTheBatchUnderWayAndTakesNoMoreFiles) {
  StopAfterTest restore;
  TempServer server;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) writeBytes(monsterFile(server, name), kSource);
  const std::vector<std::string> order = hostListingOrder(server);
  ASSERT_EQ(order.size(), 5u);
  stopAt = order[1];  // no name here ends in another
  hostOpen = fileSystem().open;
  fileSystem().open = openAndStop;
  const Text shown = pressStartOnce(server);
  fileSystem().open = hostOpen;

  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(shown, expectedBanner(5) + expectedLogLine(order[0]) + expectedLogLine(order[1]) +
                       expectedReport({.converted = 2, .left = 3}) + expectedBackupLine(runs[0]));
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(readBytes(monsterFile(server, order[i])), i < 2 ? kTarget : kSource) << order[i];
    if (i < 2) {
      EXPECT_EQ(readBytes(backupOf(server, runs[0], "Envir/MonUseItems/" + order[i])), kSource);
    }
  }
  EXPECT_TRUE(unfinishedRuns(server).empty());
}

TEST(TalmereStop, AStopBeforeThePressTouchesNothing) {
  StopAfterTest restore;
  TempServer server;
  for (const char* name : {"a.txt", "b.txt"}) writeBytes(monsterFile(server, name), kSource);
  requestRunStop();
  const Text shown = pressStartOnce(server);
  EXPECT_EQ(shown, expectedBanner(2) + expectedReport({.left = 2}));
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), kSource);
  EXPECT_TRUE(backupRuns(server).empty());
  EXPECT_TRUE(unfinishedRuns(server).empty());
}

}  // namespace
