// randomInteger's range and edge results, and randomLetters' letters:
// their case by mode, and the spread of the marker letters (mode 2) over
// both cases and most of the alphabet.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "npcclean/random_letters.h"

namespace {

// Checks randomInteger at its edges and over sampled ranges, then the length and letter class of
// what randomLetters returns. As the values are random, the tests assert bounds and kinds, and
// exact results only where the range is empty or holds one value.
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
  // Both ends count as inside. The last range holds 2^32 - 1 values, the largest count that still
  // fits 32 bits.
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

// An empty text passes, so the caller's size check is what catches missing letters.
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

#if defined(__x86_64__) || defined(__i386__)
// How many of the 52 letters the counter itself can give: the letter
// randomInteger(1, 2) and randomInteger(65, 90) would take from each of
// 2,000 counter values read between draws of small work. A processor
// whose counter advances in steps of a multiple of 26 (an AMD processor
// whose counter runs at 100 MHz times the base clock ratio of 26, seen
// under a hypervisor) gives one or two, whatever the code above it does.
std::size_t lettersTheCounterGives() {
  std::set<uint32_t> seen;
  std::string work;
  for (int i = 0; i < 2000; ++i) {
    work.append(static_cast<std::size_t>(i % 7), 'a');
    const uint32_t t = static_cast<uint32_t>(__rdtsc());
    seen.insert((t * 23u + 7u) % 52u);
  }
  return seen.size();
}
#endif

// The marker letters' draws move on with the time-stamp counter: over
// 2,000 of them both cases come up, and at least 40 of the 52 letters. A
// counter whose low bits stand still or repeat (a clock that ticks in
// even steps) gives one case or a few letters only.
TEST(RandomLetters, MarkerLettersSpreadOverBothCasesAndMostLetters) {
#if defined(__x86_64__) || defined(__i386__)
  const std::size_t possible = lettersTheCounterGives();
  if (possible < 40) {
    GTEST_SKIP() << "this processor's time-stamp counter gives " << possible
                 << " of the 52 letters (it advances in steps of a multiple of 26)";
  }
#endif
  std::set<char> seen;
  int lower = 0;
  int upper = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string letter = randomLetters(1, 2);
    ASSERT_EQ(letter.size(), 1u);
    ASSERT_TRUE(isLetter(letter[0])) << letter;
    seen.insert(letter[0]);
    (isLower(letter[0]) ? lower : upper) += 1;
  }
  EXPECT_GT(lower, 0);
  EXPECT_GT(upper, 0);
  EXPECT_GE(seen.size(), 40u) << std::string(seen.begin(), seen.end());
}

TEST(RandomLetters, NoLettersForACountBelowOne) {
  for (int32_t mode : {0, 1, 2}) {
    EXPECT_EQ(randomLetters(0, mode), "");
    EXPECT_EQ(randomLetters(-3, mode), "");
  }
  EXPECT_EQ(randomLetters(1, 2).size(), 1u);
}

}  // namespace
