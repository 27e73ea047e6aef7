// replaceBatch and cleanMerchantLine, the cleanup of one merchant line.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "npcclean/merchant_line.h"
#include "npcclean/replace_batch.h"

namespace {

struct BatchCase {
  const char* name;
  std::string text;
  int32_t start;
  std::optional<int32_t> count;
  bool caseSensitive;
  std::vector<Replacement> pairs;
  std::string expected;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class ReplaceBatchTest : public testing::TestWithParam<BatchCase> {};

TEST_P(ReplaceBatchTest, AppliesThePairsInOrder) {
  const BatchCase& c = GetParam();
  EXPECT_EQ(replaceBatch(c.text, c.start, c.count, c.caseSensitive, c.pairs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReplaceBatch, ReplaceBatchTest,
    testing::Values(
        BatchCase{"EachPairWorksOnTheResultBefore", "ab", 1, {}, true, {{"a", "b"}, {"b", "c"}}, "cc"},
        BatchCase{"OrderMatters", "ab", 1, {}, true, {{"b", "c"}, {"a", "b"}}, "bc"},
        BatchCase{"EmptySearchTextChangesNothing", "ab", 1, {}, true, {{"", "x"}, {"a", "y"}}, "yb"},
        BatchCase{"StartZeroCountsAsOne", "a a", 0, {}, true, {{"a", "b"}}, "b b"},
        BatchCase{"StartSkipsTheBytesBefore", "a a a", 3, {}, true, {{"a", "b"}}, "a b b"},
        BatchCase{"CountLimitsEveryPair", "aa bb", 1, 1, true, {{"a", "x"}, {"b", "y"}}, "xa yb"},
        BatchCase{"CaseInsensitiveLetters", "Ab aB", 1, {}, false, {{"ab", "-"}}, "- -"},
        BatchCase{"CaseSensitiveLetters", "Ab ab", 1, {}, true, {{"ab", "-"}}, "Ab -"},
        BatchCase{"FiveApplied",
                  "abcdef", 1, {}, true,
                  {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}},
                  "12345f"},
        BatchCase{"EmptyText", "", 1, {}, false, {{"a", "b"}}, ""}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// Lines for the cleanup, from plain ASCII to GBK whose second bytes lie
// in the ASCII range, and a lone lead byte at the very end.
const std::array<std::string, 10> kLines{
    "",
    "a b\tc|d",
    " \t \t",
    "\t\tlead and trail  ",
    "\xC9\xCC\xC8\xCB \xCE\xE4\xC6\xF7\xB5\xEA",  // "商人 武器店"
    "\xB0\x7C\xB0\x7C x",                          // two characters whose second byte is "|"
    "\x81\x40 \x81\x20",                           // second bytes 0x40 and 0x20 (a space)
    "x\x81\t",                                     // a TAB as a second byte
    "end\xC9",                                     // lone lead byte at the end
    "\xC9 \xC9",                                   // a lead byte swallows the space
};

// The cleanup walked character by character: a lead byte and its trail
// byte are kept, a TAB or space becomes "|", every other byte is kept.
std::string cleanedByCharacters(const std::string& line) {
  std::string cleaned;
  for (size_t i = 0; i < line.size();) {
    if (static_cast<unsigned char>(line[i]) >= 0x80 && i + 1 < line.size()) {
      cleaned += line.substr(i, 2);
      i += 2;
    } else {
      cleaned += line[i] == '\t' || line[i] == ' ' ? '|' : line[i];
      ++i;
    }
  }
  return cleaned;
}

TEST(CleanMerchantLine, AgreesWithACharacterWalk) {
  for (const std::string& line : kLines) {
    EXPECT_EQ(cleanMerchantLine(line), cleanedByCharacters(line)) << testing::PrintToString(line);
  }
}

TEST(CleanMerchantLine, SeparatorsBecomeBarsAtCharacterBoundariesOnly) {
  EXPECT_EQ(cleanMerchantLine("a b\tc|d"), "a|b|c|d");
  EXPECT_EQ(cleanMerchantLine(" \t \t"), "||||");
  EXPECT_EQ(cleanMerchantLine("\x81\x20 x"), "\x81\x20|x");
  EXPECT_EQ(cleanMerchantLine("x\x81\t"), "x\x81\t");
  EXPECT_EQ(cleanMerchantLine(""), "");
}

}  // namespace
