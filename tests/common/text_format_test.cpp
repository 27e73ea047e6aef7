// bytesToText, codeToChar and formatArgs.
#include <gtest/gtest.h>

#include "common/text/text.h"

namespace {

// Plain tables of input and expected text pin three small conversions. Inputs with embedded zeros
// carry an explicit length, since a bare literal would stop at the first zero.
TEST(BytesToText, EndsAtTheFirstZeroByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {std::string("\0ab", 3), ""}, {std::string("ab\0cd", 5), "ab"}, {"abc", "abc"}};
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(bytesToText(bytes), expected);
}

TEST(CodeToChar, GivesOneByte) {
  EXPECT_EQ(codeToChar(0), "");
  EXPECT_EQ(codeToChar(9), "\t");
  EXPECT_EQ(codeToChar(13), "\r");
  EXPECT_EQ(codeToChar(255), "\xFF");
}

TEST(FormatArgs, InsertsArgumentsWhole) {
  struct Case {
    std::string format;
    TextList args;
    std::string expected;
  };
  // Inserted text is not scanned again, "%%" is no escape (the first "%" stays and "%s" is
  // replaced), and a placeholder without an argument gives nothing.
  const Case cases[] = {
      {" %s|%s", {"1", "2"}, " 1|2"},
      {"%s", {std::string(5000, 'x')}, std::string(5000, 'x')},
      {"%d %s", {"%s"}, "%d %s"},
      {"100%%s", {"a"}, "100%a"},
      {"\xD0\xC5%s", {"a"}, "\xD0\xC5" "a"},
      {"%s%s", {"a"}, "a"},
      {"no placeholder", {}, "no placeholder"}};
  for (const Case& c : cases) EXPECT_EQ(formatArgs(c.format, c.args), c.expected) << c.format;
}

}  // namespace
