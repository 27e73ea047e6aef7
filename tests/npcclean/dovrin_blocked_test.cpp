// A leftover temporary file beside the merchant list that blocks its
// rewrite (here a directory of that name, which no rewrite removes) is
// named in Dovrin's message; the list keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/play.h"

namespace {

TEST(DovrinBlocked, ALeftoverTemporaryFileThatBlocksTheWriteIsNamed) {
  TempServer server;
  const std::string list = "a b c\r\n";
  writeBytes(merchantListPath(server), list);
  std::filesystem::create_directory(server.envir + "/.Merchant.txt.tmp");
  const HeadlessRun run = play(server.mir200, dovrinProgram,
                               {pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0], dovrinTexts().listNotWritten + dovrinTexts().blockedBy + ".Merchant.txt.tmp");
  EXPECT_EQ(readBytes(merchantListPath(server)), list);
}

}  // namespace
