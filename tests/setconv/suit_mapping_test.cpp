// How one suit line becomes a suit record: the attribute order, the scaled
// value of field 16, the suit name, and lines with too few fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setconv/suit_records.h"
#include "tests/setconv/kestrane_server.h"

namespace {

// Fields "v0" to "v<count-1>", with field 16 replaced by `field16`.
std::vector<std::string> numberedFields(int count, const std::string& field16) {
  std::vector<std::string> fields;
  // Field 16 is replaced only when `count` is above 16; a shorter list simply lacks it.
  for (int i = 0; i < count; ++i) fields.push_back(i == 16 ? field16 : numbered("v", i));
  return fields;
}

struct ScaledCase {
  const char* field16;
  const char* scaled;
};

// A result of zero and text without a number share the fallback of 100, so "0" does not give "0".
// Spaces around the number and letters after it are ignored. Both ends of the 32-bit range must be
// multiplied in a wider type: -2147483648 becomes -21474836480.
TEST(ScaledValue, IsTenTimesTheLeadingIntegerOr100) {
  const ScaledCase cases[] = {
      {"15", "150"},
      {"-3", "-30"},
      {"0", "100"},
      {"", "100"},
      {"abc", "100"},
      {"12abc", "120"},
      {" 7 ", "70"},
      {"\xA3\xB1\xA3\xB5", "150"},  // full-width one and five
      {"2147483647", "21474836470"},
      {"-2147483648", "-21474836480"},
  };
  for (const ScaledCase& c : cases) EXPECT_EQ(scaledValueOf(c.field16), c.scaled) << c.field16;
}

TEST(MapSuitLine, TakesTheAttributeValuesInTheTargetOrder) {
  // With 33 fields, v31 and v32 lie past the last one used, and v17 to v24 are dropped as well.
  // Field 16 is "4", which gives the 40 after the nineteen ordered values.
  const MappedSuit suit = mapSuitLine(suitLine(numberedFields(33, "4")));
  EXPECT_EQ(suit.attributeText,
            std::string(" v2|v3|v6|v8|v10|v12|v14|v4|v5|v28|v29|v27|v25|v26|v7|v9|v11|v13|v15|40")
                .append(twentyZeros()));
  EXPECT_EQ(suit.field1Text, "v1");
  EXPECT_EQ(suit.suitName, "v0");
  EXPECT_EQ(suit.field30Text, "v30");
}

TEST(MapSuitLine, EmptyAttributeFieldsGiveEmptyValues) {
  std::vector<std::string> fields(31);
  // Turns the empty field into "0", which scales to 100 just as an empty field would.
  fields[16].push_back('0');
  EXPECT_EQ(mapSuitLine(suitLine(fields)).attributeText,
            emptyAttributeText());
}

struct NameCase {
  const char* field0;
  const char* suitName;
};

// The first "=" cuts the name, so "a=b=c" gives "a", and a leading "=" leaves it empty. Without
// any "=", the whole field is the name.
TEST(MapSuitLine, SuitNameIsField0UpToItsFirstEquals) {
  const NameCase cases[] = {
      {"plain", "plain"},
      {"\xBC\xD7=\xD2\xD2", "\xBC\xD7"},
      {"=x", ""},
      {"a=b=c", "a"},
      {"", ""},
      {"=", ""},
  };
  for (const NameCase& c : cases) {
    std::vector<std::string> fields = numberedFields(31, "1");
    fields[0] = c.field0;
    EXPECT_EQ(mapSuitLine(suitLine(fields)).suitName, c.suitName) << c.field0;
  }
}

// The byte 0x81 opens a double-byte character and takes the bar as its second half. A split by
// single bytes would cut field 1 in two and move the later fields up by one, so field 30 would
// read "v29".
TEST(MapSuitLine, ABarAsTheSecondByteOfACharacterSplitsNothing) {
  std::vector<std::string> fields = numberedFields(31, "1");
  fields[1] = "\x81|x";  // one double-byte character whose second byte is "|", then "x"
  const MappedSuit suit = mapSuitLine(suitLine(fields));
  EXPECT_EQ(suit.field1Text, "\x81|x");
  EXPECT_EQ(suit.field30Text, "v30");
}

TEST(MapSuitLine, MissingFieldsReadAsEmpty) {
  struct ShortCase {
    std::string line;
    std::string suitName;
    std::string field1Text;
    std::string attributeText;
  };
  const std::string allEmpty = emptyAttributeText();
  // The last row has fields 0 to 29 and a closing bar, so field 30 exists but is empty, while in
  // the other rows it is absent. Both must read the same, and the attributes present are still
  // taken, with "2" scaled to 20.
  const ShortCase cases[] = {
      {"", "", "", allEmpty},
      {"only=name", "only", "", allEmpty},
      {"n|f1", "n", "f1", allEmpty},
      {suitLine(numberedFields(30, "2")) + "|", "v0", "v1",  // ends after field 29
       std::string(" v2|v3|v6|v8|v10|v12|v14|v4|v5|v28|v29|v27|v25|v26|v7|v9|v11|v13|v15|20")
           .append(twentyZeros())},
  };
  for (const ShortCase& c : cases) {
    const MappedSuit suit = mapSuitLine(c.line);
    EXPECT_EQ(suit.suitName, c.suitName) << c.line;
    EXPECT_EQ(suit.field1Text, c.field1Text) << c.line;
    EXPECT_EQ(suit.attributeText, c.attributeText) << c.line;
    EXPECT_EQ(suit.field30Text, "") << c.line;
  }
}

}  // namespace
