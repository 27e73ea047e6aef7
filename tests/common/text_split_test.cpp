// splitAt and splitAtViews: separators at the edges, empty members and
// double-byte characters whose second byte looks like the separator.
#include <gtest/gtest.h>

#include "common/text/text.h"

namespace {

// Every case runs through both splitting functions, which must give the same members, one as owned
// texts and the other as views. A separator closes the member before it, so a final separator adds
// no empty member after itself, while a leading one gives an empty first member.
struct SplitCase {
  const char* name;
  std::string text;
  std::string separator;
  TextList expected;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitAt : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAt, GivesTheMembers) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(splitAt(c.text, c.separator), c.expected);
  // The views point into the case's own text, which the parameter keeps alive for the whole test.
  const std::vector<std::string_view> views = splitAtViews(c.text, c.separator);
  EXPECT_EQ(TextList(views.begin(), views.end()), c.expected);
}

// An empty text gives no members, but a lone "|" gives one empty member. In "GbkSeparator" the
// second 0xD0 is taken as the trail of 0x81, so the separator's bytes there do not split.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAt,
    testing::Values(
        SplitCase{"Empty", "", "|", {}},
        SplitCase{"NoSeparator", "ab", "|", {"ab"}},
        SplitCase{"OneChar", "x", "|", {"x"}},
        SplitCase{"Two", "a|b", "|", {"a", "b"}},
        SplitCase{"AdjacentAndFinal", "a||b|", "|", {"a", "", "b"}},
        SplitCase{"Leading", "|a", "|", {"", "a"}},
        SplitCase{"OnlySeparator", "|", "|", {""}},
        SplitCase{"CrLfOnly", "\r\n", "\r\n", {""}},
        SplitCase{"CrLfEmptyLine", "a\r\n\r\nb", "\r\n", {"a", "", "b"}},
        SplitCase{"CrLfFinal", "a\r\nb\r\n", "\r\n", {"a", "b"}},
        SplitCase{"LoneCr", "a\rb\r\n", "\r\n", {"a\rb"}},
        // 0x81 0x7C is one character: its second byte is not "|".
        SplitCase{"SecondByteBar", "\x81|a|b", "|", {"\x81|a", "b"}},
        SplitCase{"SecondByteBackslash", "\xD5\\x\\y", "\\", {"\xD5\\x", "y"}},
        // A run of double-byte characters: pairs count from the run's start.
        SplitCase{"RunOfLeads", "\x81\x81\x81||", "|", {"\x81\x81\x81|"}},
        SplitCase{"RunThenBar", "\x81\x81\x81\x81|", "|", {"\x81\x81\x81\x81"}},
        SplitCase{"LoneLeadAtEnd", "a|\x81", "|", {"a", "\x81"}},
        SplitCase{"LoneLeadSeparator", "a\x81", "\x81", {"a\x81"}},
        SplitCase{"SeparatorLongerThanText", "a", "abc", {"a"}},
        SplitCase{"MultiByteSeparator", "1<>2<><>3", "<>", {"1", "2", "", "3"}},
        SplitCase{"GbkSeparator", "a\xD0\xC5" "b\x81\xD0\xC5", "\xD0\xC5", {"a", "b\x81\xD0\xC5"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitAtViews, PiecesPointIntoTheText) {
  const std::string text = "ab|cd";
  const std::vector<std::string_view> views = splitAtViews(text, "|");
  // Stops the test before views[1] is read if the piece is not there.
  ASSERT_EQ(views.size(), 2u);
  // "cd" starts at offset 3; equal addresses, not just equal text, show that nothing was copied.
  EXPECT_EQ(views[1].data(), text.data() + 3);
}

}  // namespace
