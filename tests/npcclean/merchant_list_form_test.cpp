// The check of a list's bytes against the list format.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "npcclean/merchant_list_form.h"
#include "tests/npcclean/merchant_reference.h"

namespace {

struct FormCase {
  const char* name;
  std::string bytes;
  ListCondition expected;
};

// Test names carry the case name; gtest prints it instead of raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class MerchantListFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(MerchantListFormTest, ClassifiesTheBytes) {
  EXPECT_EQ(merchantListForm(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MerchantListForm, MerchantListFormTest,
    testing::Values(
        FormCase{"Empty", "", ListCondition::Converted},
        FormCase{"NoLineEnd", "a b", ListCondition::Converted},
        FormCase{"CrLfLines", "a\r\n\r\nb\r\n", ListCondition::Converted},
        FormCase{"GbkBeforeCrLf", "\xC9\xCC\xC8\xCB\r\n\xB0\x7C\r\n", ListCondition::Converted},
        FormCase{"ZeroByteFirst", std::string("\0a\r\n", 4), ListCondition::HasZeroByte},
        FormCase{"ZeroByteAfterALoneLf", std::string("a\nb\0", 4), ListCondition::HasZeroByte},
        FormCase{"LfFirst", "\na", ListCondition::LoneLineEnd},
        FormCase{"CrLast", "a\r", ListCondition::LoneLineEnd},
        FormCase{"LfCr", "a\n\rb", ListCondition::LoneLineEnd},
        FormCase{"LoneLeadTakesTheCr", "a\xC9\r\nb", ListCondition::LoneLineEnd},
        FormCase{"PairedLeadsBeforeCrLf", "\xC9\xCC\xC9\xCC\r\n", ListCondition::Converted},
        FormCase{"OddLeadRunBeforeCrLf", "\xC9\xCC\xC9\r\n", ListCondition::LoneLineEnd},
        FormCase{"LeadAfterAsciiTrailByte", "\x81\x40\xC9\r\n", ListCondition::LoneLineEnd}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

struct LoneLineCase {
  const char* bytes;
  int32_t line;
};

// The line of the first lone CR or LF: one more than the CR LFs before it,
// whichever of a CR and an LF comes first.
TEST(MerchantListForm, NamesTheLineOfTheFirstLoneLineEnd) {
  const LoneLineCase cases[] = {
      {"\na", 1},           {"a\r", 1},
      {"a\r\nb\nc", 2},     {"a\r\n\r\nb\rc\r\n", 3},
      {"a\r\nb\rc\nd", 2},  {"a\r\nb\nc\rd", 2},
      {"a\r\nb\r\nc\r", 3}, {"a\r\n\xC9\r\nb\nc", 2},  // the lead byte takes the CR of line 2
  };
  for (const LoneLineCase& c : cases) {
    int32_t line = 0;
    EXPECT_EQ(merchantListForm(c.bytes, &line), ListCondition::LoneLineEnd) << testing::PrintToString(c.bytes);
    EXPECT_EQ(line, c.line) << testing::PrintToString(c.bytes);
  }
}

// Random lists of up to about 300 bytes, built character by character
// (runs of two-byte characters, CR LFs right after them), two
// in three spoiled at one random place by a lone lead byte, CR, LF or
// zero byte.
TEST(MerchantListForm, AgreesWithTheSplitAtCrLf) {
  std::mt19937 random(20261215);
  const std::vector<std::string> characters = {"a", "|", "\xC9\xCC", "\x81\x40", "\xC9|",
                                               "\xB0\xA1", "\r\n"};
  const std::vector<std::string> spoilers = {"\xC9", "\r", "\n", std::string(1, '\0')};
  int converted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    const size_t count = random() % 160;
    for (size_t i = 0; i < count; ++i) bytes += characters[random() % characters.size()];
    if (round % 3 != 0) {
      bytes.insert(random() % (bytes.size() + 1), spoilers[random() % spoilers.size()]);
    }
    const ListCondition expected = formBySplitAt(bytes);
    converted += expected == ListCondition::Converted;
    ASSERT_EQ(merchantListForm(bytes), expected) << testing::PrintToString(bytes);
  }
  EXPECT_GT(converted, 5000);  // the well-formed lists are checked too
}

}  // namespace
