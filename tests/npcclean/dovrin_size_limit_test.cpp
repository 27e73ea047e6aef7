// Dovrin and a merchant list beyond the text file limit, on every host: a
// sparse list of 200 GB is refused from its size, before anything is
// allocated for it, with its own message, and keeps its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/sparse_file.h"

namespace {

TEST(DovrinSizeLimit, AListBeyondTheTextFileLimitIsNotReadAndTheOperatorIsTold) {
  TempServer server;
  const std::uint64_t size = std::uint64_t{200} << 30;
  writeBytes(merchantListPath(server), "a b\r\n");
  ASSERT_TRUE(makeSparse(merchantListPath(server), size));
  const HeadlessRun run =
      runDovrin(server, {pressLabel(startLabel), dismissMessage(), pressEsc(dovrinMainWindow)});
  EXPECT_EQ(run.messages, std::vector<Text>{dovrinTexts().listTooLarge});
  EXPECT_EQ(std::filesystem::file_size(merchantListPath(server)), size);
}

}  // namespace
