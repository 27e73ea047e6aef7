// parseLeadingInt, intToText and realToText.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/text/text.h"

namespace {

// Number parsing is checked through named parameterized cases, and the two conversions back to
// text through plain tables. An IntCase supplies both the input and the test's name suffix, so
// names must be unique and hold only letters, digits or underscores.
struct IntCase {
  const char* name;
  std::string text;
  int32_t expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const IntCase& c, std::ostream* out) { *out << c.name; }

class ParseLeadingInt : public testing::TestWithParam<IntCase> {};

TEST_P(ParseLeadingInt, ReadsTheLeadingNumber) {
  EXPECT_EQ(parseLeadingInt(GetParam().text), GetParam().expected);
}

// Full-width forms count as their ASCII counterparts: 0xA3 0xB1 and 0xA3 0xB5 read as "1" and "5",
// giving 15. Values too large wrap modulo 2^32, so 4294967297, which is 2^32 + 1, gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLeadingInt,
    testing::Values(
        IntCase{"Empty", "", 0},
        IntCase{"Plain", "42", 42},
        IntCase{"TrailingLetters", "12abc", 12},
        IntCase{"Letters", "abc", 0},
        IntCase{"SpacesAndMinus", "  -7", -7},
        IntCase{"Plus", "+8", 8},
        IntCase{"Surrounded", " 12 ", 12},
        IntCase{"SignOnly", "-", 0},
        IntCase{"Fraction", "1.5", 1},
        IntCase{"WhiteSpaceKinds", "\t\n\v\f\r 3", 3},
        IntCase{"SpaceAfterSign", "- 3", 0},
        IntCase{"FullWidthOneFive", "\xA3\xB1\xA3\xB5", 15},
        IntCase{"FullWidthMinus", "\xA3\xAD\xA3\xB9", -9},
        IntCase{"FullWidthPlusMixed", "\xA3\xAB" "1\xA3\xB2", 12},
        IntCase{"IdeographicSpace", "\xA1\xA1\xA1\xA1" "5", 5},
        IntCase{"OtherDoubleByte", "\xD0\xC5" "5", 0},
        // 0xA3 0xA0 lies outside the folded range and ends the number.
        IntCase{"A3BelowRange", "1\xA3\xA0" "2", 1},
        IntCase{"LoneLead", "7\xA3", 7},
        IntCase{"Max", "2147483647", std::numeric_limits<int32_t>::max()},
        IntCase{"WrapsToMin", "2147483648", std::numeric_limits<int32_t>::min()},
        IntCase{"NegativeMin", "-2147483648", std::numeric_limits<int32_t>::min()},
        IntCase{"WrapsModulo", "4294967297", 1},
        IntCase{"LeadingZeros", "007", 7}),
    [](const testing::TestParamInfo<IntCase>& info) { return info.param.name; });

// The minimum has no positive counterpart in int32_t, so negating it before writing the digits
// would overflow.
TEST(IntToText, WritesDecimalDigits) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"}, {-5, "-5"}, {150, "150"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
      {std::numeric_limits<int32_t>::max(), "2147483647"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(intToText(value), expected) << value;
}

TEST(RealToText, WritesWholeNumbersInFull) {
  // Thirteen digits are still written in full, while 1e13 needs fourteen and turns to exponent
  // form. The product with the int32_t maximum shows that whole numbers beyond 32 bits keep their
  // digits.
  const std::pair<double, const char*> cases[] = {
      {150.0, "150"}, {-20.0, "-20"}, {0.0, "0"},
      {10.0 * std::numeric_limits<int32_t>::max(), "21474836470"},
      {9999999999999.0, "9999999999999"}, {0.5, "0.5"}, {1e13, "1e+13"}, {0.0001, "0.0001"},
      {0.00001, "1e-05"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(realToText(value), expected) << value;
}

}  // namespace
