// replaceBatch, cleanMerchantLine and the one-pass cleanup the conversion
// uses in its place, and the cut of a cleaned line to eight fields.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/text.h"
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

TEST(CleanMerchantLine, SeparatorsBecomeBarsAtCharacterBoundariesOnly) {
  EXPECT_EQ(cleanMerchantLine("a b\tc|d"), "a|b|c|d");
  EXPECT_EQ(cleanMerchantLine(" \t \t"), "||||");
  EXPECT_EQ(cleanMerchantLine("\x81\x20 x"), "\x81\x20|x");
  EXPECT_EQ(cleanMerchantLine("x\x81\t"), "x\x81\t");
  EXPECT_EQ(cleanMerchantLine(""), "");
}

struct FieldsCase {
  const char* name;
  std::string cleaned;
  std::string expected;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class MerchantFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(MerchantFieldsTest, AppendsUpToEightFieldsEachWithATab) {
  std::string out = "before|";
  appendMerchantFields(GetParam().cleaned, out);
  EXPECT_EQ(out, "before|" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MerchantFields, MerchantFieldsTest,
    testing::Values(FieldsCase{"Single", "a", "a\t"},
                    FieldsCase{"EmptyPiecesSkipped", "|a||b|", "a\tb\t"},
                    FieldsCase{"BarsOnly", "|||", ""},
                    FieldsCase{"ExactlyEight", "1|2|3|4|5|6|7|8", "1\t2\t3\t4\t5\t6\t7\t8\t"},
                    FieldsCase{"NinthDropped", "1|2|3|4|5|6|7|8|9", "1\t2\t3\t4\t5\t6\t7\t8\t"},
                    FieldsCase{"SecondByteBarNotASeparator", "\xB0\x7C|b", "\xB0\x7C\tb\t"},
                    FieldsCase{"LoneLeadByteAtTheEnd", "a|b\xC9", "a\tb\xC9\t"}),
    [](const testing::TestParamInfo<FieldsCase>& info) { return std::string(info.param.name); });

// Every line of up to six bytes over an alphabet of separators, a letter
// and two lead bytes (0xB0 0x7C is a character whose second byte is "|";
// 0x81 before a TAB or space takes it as its second byte).
std::vector<std::string> allShortLines() {
  static constexpr char kAlphabet[] = {'a', ' ', '\t', '|', '\xB0', '\x81'};
  std::vector<std::string> lines{""};
  for (size_t begin = 0, length = 1; length <= 6; ++length) {
    const size_t end = lines.size();
    for (size_t i = begin; i < end; ++i) {
      for (char byte : kAlphabet) lines.push_back(lines[i] + byte);
    }
    begin = end;
  }
  lines.push_back("1 2 3 4 5 6 7 8 9 10");
  lines.push_back("|\xB0|1|\xB0\x7C|2 3\t4 5 6 7 8 9\xB0");
  return lines;
}

// What the conversion appends for a cleaned line, built as the list
// format says: splitAt at "|", non-empty pieces, the first eight, each
// followed by a TAB.
std::string fieldsBySplitAt(std::string_view cleaned) {
  std::string fields;
  int counter = 0;
  for (std::string_view piece : splitAtViews(cleaned, "|")) {
    if (piece.empty() || counter >= 8) continue;
    ++counter;
    fields.append(piece);
    fields += '\t';
  }
  return fields;
}

TEST(MerchantLine, OnePassCutOfTheRawLineAgreesWithReplaceAndSplitOnAllShortLines) {
  for (const std::string& line : allShortLines()) {
    const Text cleaned = cleanMerchantLine(line);
    const std::string expected = fieldsBySplitAt(cleaned);
    std::string ofCleaned;
    appendMerchantFields(cleaned, ofCleaned);
    ASSERT_EQ(ofCleaned, expected) << testing::PrintToString(line);
    std::string ofRaw;
    appendMerchantFields(line, ofRaw);
    ASSERT_EQ(ofRaw, expected) << testing::PrintToString(line);
  }
}

// Long random lines (several 64-byte blocks, pieces and runs of lead
// bytes across block edges, second bytes that look like separators),
// appended after other text.
TEST(MerchantLine, OnePassCutAgreesWithReplaceAndSplitOnLongLines) {
  std::mt19937 random(151226);
  const std::vector<std::string> tokens = {"a", "bc", "12345", " ", "\t", "|", "  ", "\xB0\x7C",
                                           "\x81 ", "\x81\t", "\xC9\xCC", "\xC9", "\xB0\xA1\xB0\xA1"};
  for (int round = 0; round < 5000; ++round) {
    std::string line;
    const size_t count = random() % 120;
    for (size_t i = 0; i < count; ++i) line += tokens[random() % tokens.size()];
    std::string out = "kept\t";
    appendMerchantFields(line, out);
    ASSERT_EQ(out, "kept\t" + fieldsBySplitAt(cleanMerchantLine(line))) << testing::PrintToString(line);
  }
}

}  // namespace
