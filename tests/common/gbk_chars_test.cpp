// GBK characters: lead and trail bytes, character lengths in texts and in
// file names, boundaries, and comparisons without regard to letter case.
#include <gtest/gtest.h>

#include <string>

#include "common/text/gbk_chars.h"

namespace {

TEST(GbkChars, TrailBytesAreTheSecondBytesOfGbk) {
  const std::pair<char, bool> cases[] = {
      {'\x3F', false}, {'\x40', true}, {'|', true},     {'\x7E', true},  {'\x7F', false},
      {'\x80', true},  {'\xFE', true}, {'\xFF', false}, {'.', false},    {'\0', false}};
  for (const auto& [byte, trail] : cases) {
    EXPECT_EQ(isTrailByte(byte), trail) << static_cast<int>(static_cast<unsigned char>(byte));
  }
}

// The length of the character at a position, by the text rule (every
// byte of 0x80 or more leads) and by the file name rule (a lead byte
// takes only a trail byte).
TEST(GbkChars, CharacterLengthsInTextsAndNames) {
  struct Case {
    std::string bytes;
    std::size_t pos, inText, inName;
  };
  const Case cases[] = {
      {"a", 0, 1, 1},
      {"\xD0\xC5", 0, 2, 2},
      {"\x81|", 0, 2, 2},          // "|" is a trail byte
      {"a\xD0", 1, 1, 1},          // a lead byte at the end stands alone
      {"caf\xE9.txt", 3, 2, 1},    // "." can not be a trail byte
      {"\x81\x7F", 0, 2, 1},
      {"\xFE\xFF", 0, 2, 1},
      {"\x80" "a", 0, 2, 1},       // 0x80 and 0xFF lead no GBK character
      {"\xFF\xA1", 0, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(charLengthAt(c.bytes, c.pos), c.inText) << c.bytes;
    EXPECT_EQ(nameCharLengthAt(c.bytes, c.pos), c.inName) << c.bytes;
  }
}

TEST(GbkChars, BoundariesFollowFromTheRunOfLeadBytesBefore) {
  struct Case {
    std::string text;
    std::size_t known, pos;
    bool boundary;
  };
  const Case cases[] = {
      {"ab", 0, 1, true},
      {"\x81|", 0, 1, false},
      {"\x81\x81|", 0, 2, true},
      {"\x81\x81\x81|", 0, 3, false},
      {"a\x81\x81\x81|", 0, 4, false},
      // Counting starts at the known boundary, not at the text's start.
      {"\x81\x81\x81|", 1, 3, true},
      {"\x81|", 1, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCharBoundary(c.text, c.known, c.pos), c.boundary) << c.text << " at " << c.pos;
  }
}

TEST(GbkChars, AsciiCase) {
  EXPECT_EQ(lowerAscii('Q'), 'q');
  EXPECT_EQ(upperAscii('q'), 'Q');
  const char unchanged[] = {'@', '[', '`', '{', '1', '\xC1', '\xE1'};
  for (char byte : unchanged) {
    EXPECT_EQ(lowerAscii(byte), byte);
    EXPECT_EQ(upperAscii(byte), byte);
    EXPECT_FALSE(isAsciiLetter(byte));
  }
  EXPECT_TRUE(isAsciiLetter('a') && isAsciiLetter('Z'));
}

TEST(GbkChars, ComparesWithoutLetterCase) {
  struct Case {
    std::string a, b;
    bool asTexts, asNames;
  };
  const Case cases[] = {
      {"DropItem", "DROPITEM", true, true},
      {"Envir", "Envi", false, false},
      {"[a]", "{a}", false, false},
      // The second byte of a double-byte character is never folded.
      {"\xB0" "a", "\xB0" "A", false, false},
      {"caf\xE9.TXT", "caf\xE9.txt", true, true},
      // 0x80 leads in a text but not in a name, where the letter after it
      // is a character of its own.
      {"\x80" "a", "\x80" "A", false, true},
      {"\xD0\xC5", "\xD0\xC5", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textEqualIgnoringCase(c.a, c.b), c.asTexts) << c.a << " " << c.b;
    EXPECT_EQ(sameNameIgnoringCase(c.a, c.b), c.asNames) << c.a << " " << c.b;
  }
}

}  // namespace
