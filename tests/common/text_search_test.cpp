// positionOf and replaceOccurrences: boundaries, letter case, start and count.
#include <gtest/gtest.h>

#include <optional>

#include "common/text/text.h"

namespace {

// Two parameterized suites feed byte strings to the search and the replacement and compare the
// whole result. Positions count bytes from 1, and -1 means not found. Both suites hold the same
// rule: a match may start only where a character starts, never on the second byte of a double-byte
// one. Each case's name becomes part of its test's name.
struct PositionCase {
  const char* name;
  std::string text, part;
  int32_t expected;
};

// Failure messages show the case name, as the texts may hold bytes that do not print.
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class PositionOf : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionOf, FindsTheFirstOccurrence) {
  EXPECT_EQ(positionOf(GetParam().text, GetParam().part), GetParam().expected);
}

// In "SkipsSecondByte" the bytes are 0x81 "a" "X" "a": the "a" at 2 belongs to the first
// character, so the answer is 4. "Chinese" gives 3, not 2, because bytes are counted, not
// characters. An empty part is found at 1, but only in a text that is not empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionOf,
    testing::Values(
        PositionCase{"Last", "abc", "c", 3},
        PositionCase{"CaseMatters", "abc", "C", -1},
        PositionCase{"BothEmpty", "", "", -1},
        PositionCase{"EmptyPart", "abc", "", 1},
        PositionCase{"EmptyText", "", "a", -1},
        PositionCase{"First", "abab", "ab", 1},
        PositionCase{"PartLonger", "ab", "abc", -1},
        // "\x81" "a" is one character; the "a" after it is a separate one.
        PositionCase{"SkipsSecondByte", "\x81" "aXa", "a", 4},
        PositionCase{"SecondByteSpellsPart", "\x81" "ab", "ab", -1},
        PositionCase{"Chinese", "\xD0\xC5\xCF\xA2", "\xCF\xA2", 3},
        PositionCase{"ChineseStraddled", "\xD0\xC5\xCF\xA2", "\xC5\xCF", -1}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// An empty count replaces every occurrence from start onward, while a count of 0 replaces none.
// The start is a byte position from 1.
struct ReplaceCase {
  const char* name;
  std::string text, part, replacement;
  int32_t start;
  std::optional<int32_t> count;
  bool caseSensitive;
  std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

class ReplaceOccurrences : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceOccurrences, ReplacesLeftToRight) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(replaceOccurrences(c.text, c.part, c.replacement, c.start, c.count, c.caseSensitive),
            c.expected);
}

// The search resumes after each match in the original text: "aaa" with "aa" to "b" takes bytes 1
// and 2, then finds a single "a" left, giving "ba". Inserted text is not searched, so "a" to "aa"
// ends. Text before the start is kept in the result: from 3, "a-b-c" becomes "a-b+c". A start
// below 1 acts as 1, and one past the end changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceOccurrences,
    testing::Values(
        ReplaceCase{"AnyCase", "magic=1|MAGIC", "Magic", "UseSkill", 1, {}, false,
                    "UseSkill=1|UseSkill"},
        ReplaceCase{"NoOverlap", "aaa", "aa", "b", 1, {}, false, "ba"},
        ReplaceCase{"AllCasesAlike", "DropItem dropitem DROPITEM", "DropItem", "X", 1, {}, false,
                    "X X X"},
        ReplaceCase{"ExactOnly", "DropItem dropitem DROPITEM", "DropItem", "X", 1, {}, true,
                    "X dropitem DROPITEM"},
        ReplaceCase{"Absent", "abc", "x", "y", 1, {}, true, "abc"},
        ReplaceCase{"EmptyText", "", "x", "y", 1, {}, false, ""},
        ReplaceCase{"EmptyPart", "abc", "", "y", 1, {}, false, "abc"},
        ReplaceCase{"EmptyReplacement", "a-b-c", "-", "", 1, {}, true, "abc"},
        ReplaceCase{"CountOne", "a-b-c", "-", "+", 1, 1, true, "a+b-c"},
        ReplaceCase{"CountZero", "a-b-c", "-", "+", 1, 0, true, "a-b-c"},
        ReplaceCase{"Start", "a-b-c", "-", "+", 3, {}, true, "a-b+c"},
        ReplaceCase{"StartOnMatch", "a-b-c", "-", "+", 2, {}, true, "a+b+c"},
        ReplaceCase{"StartBelowOne", "a-b", "-", "+", -4, {}, true, "a+b"},
        ReplaceCase{"StartBeyondEnd", "a-b", "-", "+", 4, {}, true, "a-b"},
        ReplaceCase{"ReplacementNotSearched", "ab", "a", "aa", 1, {}, true, "aab"},
        // The second byte 0x61 ("a") of 0x81 0x61 never starts a match,
        // with or without case.
        ReplaceCase{"SecondByteSensitive", "\x81" "ab", "ab", "X", 1, {}, true, "\x81" "ab"},
        ReplaceCase{"SecondByteInsensitive", "\x81" "AB" "ab", "ab", "X", 1, {}, false,
                    "\x81" "ABX"},
        // A second byte inside the part is compared exactly, not folded.
        ReplaceCase{"PartSecondByteExact", "\x81" "a\x81" "A", "\x81" "A", "X", 1, {}, false,
                    "\x81" "aX"},
        ReplaceCase{"NonLetterExact", "[A]{a}", "[a]", "X", 1, {}, false, "X{a}"},
        ReplaceCase{"LoneLeadAtEnd", "a\x81", "\x81", "X", 1, {}, true, "aX"},
        // 0xC5 0x81 is one character; the 0x81 after it stands alone.
        ReplaceCase{"LoneLeadAfterChar", "\xC5\x81\x81", "\x81", "X", 1, {}, true,
                    "\xC5\x81X"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

}  // namespace
