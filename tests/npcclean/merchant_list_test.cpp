// The merchant list as Dovrin writes it on the start label: the field cut,
// the separators, empty lines as marker lines, line ends, GBK fields.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/npcclean/dovrin_runs.h"

namespace {

struct ConversionCase {
  const char* name;
  std::string list;      // Merchant.txt before
  std::string expected;  // after; kAnyLetter for each random letter
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

const std::string kMarker = expectedMarkerLine();

// "商人", "武器店", "比奇" and "皘" (0xB0 0x7C: its trail byte is "|").
const std::string kMerchant = "\xC9\xCC\xC8\xCB";
const std::string kWeaponShop = "\xCE\xE4\xC6\xF7\xB5\xEA";
const std::string kBichon = "\xB1\xC8\xC6\xE6";
const std::string kBarTrailByte = "\xB0\x7C";

std::vector<ConversionCase> conversionCases() {
  return {
      {"EightFieldsBySingleSpaces", "a b c d e f g h\r\n", "a\tb\tc\td\te\tf\tg\th\t\r\n"},
      {"TenFieldsCutToEight", "1 2 3 4 5 6 7 8 9 10\r\n", "1\t2\t3\t4\t5\t6\t7\t8\t\r\n"},
      {"MixedSeparatorRunsAtBothEnds", " \t|a \t| b||\t\tc |\t\r\n", "a\tb\tc\t\r\n"},
      {"SeparatorsOnlyBecomeAnEmptyLine", " \t | \t\r\n", "\r\n"},
      {"EmptyLineBecomesAMarkerLine", "a\r\n\r\nb\r\n", "a\t\r\n" + kMarker + "b\t\r\n"},
      {"MissingFinalLineEndIsAdded", "a\r\n\r\nb", "a\t\r\n" + kMarker + "b\t\r\n"},
      {"OneFinalLineEndAddsNoMarker", "a\r\n", "a\t\r\n"},
      {"TwoFinalLineEndsAddOneMarker", "a\r\n\r\n", "a\t\r\n" + kMarker},
      {"OnlyLineEnds", "\r\n\r\n", kMarker + kMarker},
      {"CommentLineKeepsEightWords", ";one two three four five six seven eight nine\r\n",
       ";one\ttwo\tthree\tfour\tfive\tsix\tseven\teight\t\r\n"},
      {"GbkFieldsKeptByteForByte",
       kMerchant + " " + kWeaponShop + "\t" + kBichon + " 100 200\r\n",
       kMerchant + "\t" + kWeaponShop + "\t" + kBichon + "\t100\t200\t\r\n"},
      {"TrailByteBarStaysInItsField",
       "x" + kBarTrailByte + "y|" + kBarTrailByte + " " + kBarTrailByte + "\r\n",
       "x" + kBarTrailByte + "y\t" + kBarTrailByte + "\t" + kBarTrailByte + "\t\r\n"},
      {"NinthFieldAfterEmptyPiecesStillDropped", "||1||2|3|4|5|6|7|8||9|\r\n",
       "1\t2\t3\t4\t5\t6\t7\t8\t\r\n"},
      {"EmptyListStaysEmpty", "", ""},
      {"SingleLineWithoutLineEnd", "Merchant1 0 3 ", "Merchant1\t0\t3\t\r\n"},
  };
}

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, StartLabelWritesTheConvertedList) {
  const ConversionCase& c = GetParam();
  TempServer server;
  const std::string written = convertWithDovrin(server, c.list);
  EXPECT_TRUE(matchesWithLetters(written, c.expected))
      << "written:  " << testing::PrintToString(written) << "\nexpected: "
      << testing::PrintToString(c.expected);
}

INSTANTIATE_TEST_SUITE_P(MerchantList, ConversionTest, testing::ValuesIn(conversionCases()),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(MerchantList, RunningOnItsOwnOutput) {
  // Marker lines become one-field lines with a TAB at the end, empty
  // lines become marker lines, every other line comes out unchanged.
  TempServer server;
  const std::string first = convertWithDovrin(server, "a b\r\n\r\n \r\n" + kMerchant + "|x\r\n");
  ASSERT_TRUE(matchesWithLetters(first, "a\tb\t\r\n" + kMarker + "\r\n" + kMerchant + "\tx\t\r\n"));

  const std::string second = convertWithDovrin(server, first);
  const size_t markerStart = first.find(kMarkerHead);
  const size_t markerEnd = first.find("\r\n", markerStart);
  const std::string markerText = first.substr(markerStart, markerEnd - markerStart);
  EXPECT_TRUE(matchesWithLetters(
      second, "a\tb\t\r\n" + markerText + "\t\r\n" + kMarker + kMerchant + "\tx\t\r\n"))
      << testing::PrintToString(second);
}

}  // namespace
