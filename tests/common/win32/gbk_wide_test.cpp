// GBK <-> UTF-16 through code page 936: exact round trips, and nothing
// that would write a look-alike or a default character.
#include <gtest/gtest.h>

#include "common/text/gbk_wide.h"

namespace {

TEST(GbkWide, ConvertsBothWays) {
  const std::pair<std::string, std::wstring> cases[] = {
      {"\xD0\xC5\xCF\xA2\xA3\xBA", L"\u4FE1\u606F\uFF1A"},  // 信息：
      {"\xCC\xD7\xD7\xB0.txt", L"\u5957\u88C5.txt"},         // 套装.txt
      {"\x81\x7C", L"\u4E85"},                               // second byte "|"
      {".\\Envir\\Merchant.txt", L".\\Envir\\Merchant.txt"},
      {"", L""}};
  for (const auto& [gbk, wide] : cases) {
    EXPECT_EQ(gbkToWide(gbk), wide);
    EXPECT_EQ(wideToGbk(wide), gbk);
  }
}

TEST(GbkWide, RefusesWhatHasNoExactForm) {
  EXPECT_EQ(gbkToWide("a\x81"), std::nullopt);      // lone lead byte
  EXPECT_EQ(gbkToWide("\x81\x7F"), std::nullopt);   // 0x7F is no second byte
  EXPECT_EQ(wideToGbk(L"\U0001F600"), std::nullopt);  // an emoji
  EXPECT_EQ(wideToGbk(L"\u0100"), std::nullopt);      // A with macron: best fit would give "A"
  EXPECT_EQ(wideToGbk(L"?"), "?");                   // the default character itself is fine
}

TEST(GbkWide, DisplayShowsReplacementCharacters) {
  EXPECT_EQ(gbkToWideForDisplay("a\x81\x7F" "b"), L"a\uFFFD\x7F" L"b");
  EXPECT_EQ(gbkToWideForDisplay("\xD0\xC5"), L"\u4FE1");
}

}  // namespace
