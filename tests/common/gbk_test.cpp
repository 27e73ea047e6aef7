// The GBK codec: round trips, what does not convert, and the GBK bytes of
// texts that the programs write to files.
#include <gtest/gtest.h>

#include "common/text/gbk.h"

namespace {

TEST(Gbk, ConvertsBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xD0\xC5\xCF\xA2", "信息"},
      {"abc|\\", "abc|\\"},
      {"", ""},
      // Second bytes 0x7C, 0x5C and a letter.
      {"\x81\x7C", "亅"},
      {"\x81\x5C", "乗"},
      {"\x81\x41", "丄"}};
  for (const auto& [gbk, utf8] : cases) {
    EXPECT_EQ(gbkToUtf8(gbk), utf8);
    EXPECT_EQ(utf8ToGbk(utf8), gbk);
  }
}

TEST(Gbk, PinsTheBytesOfProgramTexts) {
  const std::pair<const char*, std::string> cases[] = {
      {";去NPC变色程序", "\x3B\xC8\xA5\x4E\x50\x43\xB1\xE4\xC9\xAB\xB3\xCC\xD0\xF2"},
      {"信息：", "\xD0\xC5\xCF\xA2\xA3\xBA"},
      {"套装.txt", "\xCC\xD7\xD7\xB0.txt"}};
  for (const auto& [utf8, gbk] : cases) EXPECT_EQ(gbkText(utf8), gbk) << utf8;
}

TEST(Gbk, RefusesWhatDoesNotConvert) {
  EXPECT_EQ(utf8ToGbk("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji
  EXPECT_EQ(utf8ToGbk("a\xFF" "b"), std::nullopt);          // not UTF-8
  EXPECT_EQ(gbkToUtf8("a\x81"), std::nullopt);              // lone lead byte
  EXPECT_EQ(gbkToUtf8("\x81\x7F"), std::nullopt);       // 0x7F is no second byte
}

TEST(Gbk, DisplayShowsReplacementCharacters) {
  EXPECT_EQ(gbkToUtf8ForDisplay("a\x81\x7F" "b"), "a\xEF\xBF\xBD\x7F" "b");
  EXPECT_EQ(gbkToUtf8ForDisplay("\xD0\xC5"), "信");
}

TEST(GbkDeathTest, ProgramTextWithoutGbkFormEndsTheProgram) {
  EXPECT_EXIT(gbkText("\xF0\x9F\x98\x80"), testing::ExitedWithCode(EXIT_FAILURE), "no GBK form");
}

}  // namespace
