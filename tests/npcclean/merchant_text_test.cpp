// convertMerchantText against the list format's own words: splitAt at
// CR LF, each line cleaned (cleanMerchantLine), split at "|", its first
// eight non-empty pieces each followed by a TAB; a marker for an empty
// line. Markers here are "M", so the outputs compare byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "npcclean/merchant_line.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "tests/npcclean/merchant_reference.h"

namespace {

// The whole conversion, chunks joined; `room` bytes of chunk room make
// the chunk hand on often.
std::string converted(std::string_view text, size_t room = 64 * 1024) {
  std::string out;
  ConvertedChunk chunk{[&](std::string_view piece) { out.append(piece); }};
  chunk.room.assign(room, '\0');
  convertMerchantText(text, chunk, referenceMarker);
  chunk.flush();
  return out;
}

// The form of a list checked in pieces of `pieceSize` bytes.
ListCondition formInPieces(std::string_view text, size_t pieceSize) {
  FormCheck check;
  for (size_t start = 0; start < text.size(); start += pieceSize) {
    checkFormPiece(check, text.substr(start, pieceSize));
  }
  return formOf(check);
}

// Runs `check` with the conversion taking whole blocks at once (where the
// processor can) and then 16 bytes at a time.
template <typename Check>
void forBothBlockWidths(Check check) {
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "whole blocks" : "16 bytes at a time");
    merchantWideBlocks = wide;
    check();
    merchantWideBlocks = true;
    if (testing::Test::HasFatalFailure()) return;
  }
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
  forBothBlockWidths([] { EXPECT_EQ(converted(GetParam().text), GetParam().expected); });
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
        TextCase{"SecondByteBarNotASeparator", "\xB0\x7C|b\r\n", "\xB0\x7C\tb\t\r\n"},
        TextCase{"LoneLeadByteAtTheEnd", "a|b\xC9", "a\tb\xC9\t\r\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Every line of up to six bytes over an alphabet of separators, a letter
// and two lead bytes (0xB0 0x7C is a character whose second byte is "|";
// 0x81 before a TAB or space takes it as its second byte), as the last
// line of a list and, where the list still fits the format, between two
// other lines; converted through a chunk of little room.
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

TEST(MerchantText, AgreesWithCleanupAndSplitOnAllShortLines) {
  forBothBlockWidths([] {
    for (const std::string& line : allShortLines()) {
      const std::string last = "x y\r\n" + line;
      ASSERT_EQ(converted(last, 300), convertedBySplitAt(last)) << testing::PrintToString(line);
      const std::string between = "x y\r\n" + line + "\r\nz\r\n";
      if (merchantListForm(between) != ListCondition::Converted) continue;
      ASSERT_EQ(converted(between, 300), convertedBySplitAt(between)) << testing::PrintToString(line);
    }
  });
}

// Random lists of long and short lines (pieces, runs of lead bytes and
// line ends across 64-byte block edges, second bytes that look like
// separators, empty lines and lines of more than eight fields), whole and
// in pieces of one to three blocks, form check included.
TEST(MerchantText, AgreesWithCleanupAndSplitOnRandomLists) {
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
    ASSERT_EQ(formInPieces(text, 64), form) << testing::PrintToString(text);
    if (form != ListCondition::Converted) continue;
    ++tested;
    const std::string expected = convertedBySplitAt(text);
    forBothBlockWidths([&] {
      ASSERT_EQ(converted(text, 1000), expected) << testing::PrintToString(text);
      ASSERT_EQ(convertedInPieces(text, 64 * (1 + round % 3)), expected) << testing::PrintToString(text);
    });
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(tested, 2500);
}

}  // namespace
