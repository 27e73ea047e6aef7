// Kestrane and a suit file beyond the text file limit, on every host and
// without an item table: a sparse suit file of 200 GB is refused from its
// size, before anything is allocated for it, with its own message at
// start-up; nothing is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "setconv/kestrane_program.h"
#include "setconv/kestrane_texts.h"
#include "tests/support/play.h"
#include "tests/support/server_dir.h"
#include "tests/support/sparse_file.h"

namespace {

TEST(KestraneSizeLimit, ASuitFileBeyondTheTextFileLimitEndsTheProgramWithItsMessage) {
  TempServer server;
  const std::string suitFile = server.path("Envir/UserData/\xE5\xA5\x97\xE8\xA3\x85.txt");  // 套装.txt
  writeBytes(suitFile, "a|1\r\n");
  ASSERT_TRUE(makeSparse(suitFile, std::uint64_t{200} << 30));
  writeBytes(server.path("Envir/GroupItemList.txt"), "old\r\n");
  const HeadlessRun run = play(server.mir200, kestraneProgram, {dismissMessage()});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().suitFileTooLarge});
  EXPECT_TRUE(run.windowsShown.empty());
  EXPECT_EQ(readBytes(server.path("Envir/GroupItemList.txt")), "old\r\n");
}

}  // namespace
