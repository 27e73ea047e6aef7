// randomInteger's range and edge results, and randomLetters' letters.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "npcclean/random_letters.h"

namespace {

TEST(RandomInteger, EdgeResults) {
  EXPECT_EQ(randomInteger(5, 4), 0);
  EXPECT_EQ(randomInteger(-3, -4), 0);
  EXPECT_EQ(randomInteger(7, 7), 7);
  EXPECT_EQ(randomInteger(-9, -9), -9);
}

TEST(RandomInteger, StaysWithinItsRange) {
  struct Range {
    int32_t low, high;
  };
  for (const Range range : {Range{1, 2}, Range{97, 122}, Range{65, 90}, Range{-5, 5},
                            Range{INT32_MIN, INT32_MIN + 1}, Range{INT32_MAX - 1, INT32_MAX},
                            Range{INT32_MIN, INT32_MAX - 1}}) {
    for (int i = 0; i < 100; ++i) {
      const int32_t value = randomInteger(range.low, range.high);
      EXPECT_GE(value, range.low);
      EXPECT_LE(value, range.high);
    }
  }
}

TEST(RandomInteger, WholeRangeGivesValuesAcrossIt) {
  // A width of 2^32 does not fit the 32-bit width: it must neither divide
  // by zero nor shrink to one value (the low end); the draws move on with
  // the clock, so a hundred of them are not all the same.
  std::set<int32_t> seen;
  for (int i = 0; i < 100; ++i) seen.insert(randomInteger(INT32_MIN, INT32_MAX));
  EXPECT_GT(seen.size(), 1u);
}

bool allOf(const std::string& text, bool (*accept)(char)) {
  for (char byte : text) {
    if (!accept(byte)) return false;
  }
  return true;
}

bool isLower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool isUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool isLetter(char byte) { return isLower(byte) || isUpper(byte); }

struct ModeCase {
  int32_t mode;
  bool (*accept)(char);
};

TEST(RandomLetters, LettersOfTheModesCase) {
  for (const ModeCase c : {ModeCase{0, isLower}, ModeCase{1, isUpper}, ModeCase{2, isLetter},
                           ModeCase{-1, isLetter}, ModeCase{7, isLetter}}) {
    const std::string letters = randomLetters(50, c.mode);
    EXPECT_EQ(letters.size(), 50u) << "mode " << c.mode;
    EXPECT_TRUE(allOf(letters, c.accept)) << "mode " << c.mode << ": " << letters;
  }
}

TEST(RandomLetters, NoLettersForACountBelowOne) {
  for (int32_t mode : {0, 1, 2}) {
    EXPECT_EQ(randomLetters(0, mode), "");
    EXPECT_EQ(randomLetters(-3, mode), "");
  }
  EXPECT_EQ(randomLetters(1, 2).size(), 1u);
}

}  // namespace
