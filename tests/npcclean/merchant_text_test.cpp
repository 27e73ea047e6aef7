// convertMerchantText against the list format's cases and against the
// conversion written in the format's own operations and as one walk over
// the bytes (merchant_reference.h).
// Markers here are "M", so the outputs compare byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "tests/npcclean/merchant_reference.h"

namespace {

Text referenceMarker() { return "M"; }

// The converted lines joined.
std::string converted(std::string_view text) {
  std::string out;
  convertMerchantText(text, referenceMarker, [&](std::string_view line) { out += line; });
  return out;
}

struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ConvertMerchantTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ConvertMerchantTextTest, CutsEveryLine) {
  EXPECT_EQ(converted(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MerchantText, ConvertMerchantTextTest,
    testing::Values(
        TextCase{"Empty", "", ""},
        TextCase{"OneLineWithoutLineEnd", "a b", "a\tb\t\r\n"},
        TextCase{"EmptyPiecesSkipped", "|a||b|\r\n", "a\tb\t\r\n"},
        TextCase{"SeparatorsOnly", "| \t|\r\n", "\r\n"},
        TextCase{"EmptyLinesBecomeMarkers", "\r\n\r\na\r\n\r\n", "M\r\nM\r\na\t\r\nM\r\n"},
        TextCase{"ExactlyEight", "1|2|3|4|5|6|7|8\r\n", "1\t2\t3\t4\t5\t6\t7\t8\t\r\n"},
        TextCase{"NinthDropped", "1 2 3 4 5 6 7 8 9 10\r\nx", "1\t2\t3\t4\t5\t6\t7\t8\t\r\nx\t\r\n"},
        TextCase{"TrailByteBarNotASeparator", "\xB0\x7C|b\r\n", "\xB0\x7C\tb\t\r\n"},
        TextCase{"TrailByteSpaceNotASeparator", "\x81\x20 x\r\n", "\x81\x20\tx\t\r\n"},
        TextCase{"TrailByteTabNotASeparator", "x\x81\t\r\n", "x\x81\t\t\r\n"},
        TextCase{"LoneLeadByteAtTheEnd", "a|b\xC9", "a\tb\xC9\t\r\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct CutCase {
  const char* text;
  int32_t linesCut;
};

// The lines that held fields past the eighth are counted; separators after
// the eighth field are no field.
TEST(MerchantText, CountsTheLinesCutToEightFields) {
  const CutCase cases[] = {
      {"", 0},
      {"1 2 3 4 5 6 7 8\r\n", 0},
      {"1 2 3 4 5 6 7 8 |\t \r\n", 0},
      {"1 2 3 4 5 6 7 8 9\r\n", 1},
      {"1|2|3|4|5|6|7|8|\xB0\x7C\r\n\r\n1 2 3 4 5 6 7 8 9 10", 2},
      {";a b c d e f g h i\r\nx\r\n \t\r\n", 1},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(convertMerchantText(c.text, referenceMarker, [](std::string_view) {}), c.linesCut)
        << testing::PrintToString(c.text);
  }
}

// Every line of up to six bytes over an alphabet of separators, a letter
// and two lead bytes (0xB0 0x7C is a character whose trail byte is "|";
// 0x81 before a TAB or space takes it as its trail byte), as the last
// line of a list and, where the list still fits the format, between two
// other lines.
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
  return lines;
}

TEST(MerchantText, AgreesWithBothReferencesOnAllShortLines) {
  for (const std::string& line : allShortLines()) {
    const std::string last = "x y\r\n" + line;
    ASSERT_EQ(converted(last), convertedCharacterByCharacter(last)) << testing::PrintToString(line);
    ASSERT_EQ(converted(last), convertedBySplitAt(last)) << testing::PrintToString(line);
    const std::string between = "x y\r\n" + line + "\r\nz\r\n";
    if (merchantListForm(between) != ListCondition::Converted) continue;
    ASSERT_EQ(converted(between), convertedCharacterByCharacter(between)) << testing::PrintToString(line);
    ASSERT_EQ(converted(between), convertedBySplitAt(between)) << testing::PrintToString(line);
  }
}

// Random lists of long and short lines (runs of lead bytes, trail bytes
// that look like separators, empty lines and lines of more than eight
// fields), form check included.
TEST(MerchantText, AgreesWithBothReferencesOnRandomLists) {
  std::mt19937 random(151226);
  const std::vector<std::string> tokens = {"a", "bc", "12345", " ", "\t", "|", "  ", "\xB0\x7C",
                                           "\x81 ", "\x81\t", "\xC9\xCC", "\xB0\xA1\xB0\xA1",
                                           "\r\n", "\r\n\r\n"};
  int tested = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const size_t count = random() % 400;
    for (size_t i = 0; i < count; ++i) text += tokens[random() % tokens.size()];
    if (round % 2 == 0) text += "\xC9";  // a lone lead byte ends the list
    const ListCondition form = merchantListForm(text);
    ASSERT_EQ(form, formBySplitAt(text)) << testing::PrintToString(text);
    if (form != ListCondition::Converted) continue;
    ++tested;
    ASSERT_EQ(converted(text), convertedCharacterByCharacter(text)) << testing::PrintToString(text);
    ASSERT_EQ(converted(text), convertedBySplitAt(text)) << testing::PrintToString(text);
  }
  EXPECT_GT(tested, 2500);
}

}  // namespace
