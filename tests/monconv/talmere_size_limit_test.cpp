// Talmere and a monster file beyond the text file limit, on every host: a
// sparse file of 200 GB is refused from its size, before anything is
// allocated for it, and logged as failed; the other files are converted.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/sparse_file.h"

namespace {

TEST(TalmereSizeLimit, AFileBeyondTheTextFileLimitIsLoggedAsFailed) {
  TempServer server;
  const std::string source = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
  const std::string huge = monsterFile(server, "huge.txt");
  const std::uint64_t size = std::uint64_t{200} << 30;
  writeBytes(monsterFile(server, "good.txt"), source);
  writeBytes(huge, source);
  Text shown;
  // Grown after start-up, between the count and the conversion.
  runTalmere(server, {inspect([&] { ASSERT_TRUE(makeSparse(huge, size)); }), pressStart(),
                      readLogBox(&shown), pressEsc(talmereMainWindow)});
  EXPECT_NE(shown.find(expectedFailureLine("huge.txt", tooLargeGbk)), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n");
  EXPECT_EQ(std::filesystem::file_size(huge), size);
  EXPECT_EQ(hostListingOrder(server).size(), 2u);  // no temporary file left
}

}  // namespace
