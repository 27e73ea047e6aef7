// The check of a list's bytes against the list format, and the line walk
// that stands in for splitAt on lists that pass it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "npcclean/merchant_list_form.h"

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
        FormCase{"LeadAfterAsciiSecondByte", "\x81\x40\xC9\r\n", ListCondition::LoneLineEnd}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(ForEachCrLfLine, GivesTheMembersOfSplitAt) {
  for (const std::string text :
       {"", "\r\n", "a", "a\r\n", "a\r\nb", "a\r\n\r\nb", "\r\n\r\n\r\n", "\r\na\r\n\r\n",
        "\xC9\xCC\r\n\xB0\x7C|x\r\n"}) {
    std::vector<std::string_view> visited;
    forEachCrLfLine(text, [&](std::string_view line) { visited.push_back(line); });
    EXPECT_EQ(visited, splitAtViews(text, "\r\n")) << testing::PrintToString(text);
  }
}

}  // namespace
