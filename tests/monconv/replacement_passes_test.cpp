// Planned replacement passes against the rows applied one by one, on small
// random tables over a tiny alphabet, where rows overlap, contain each
// other and build each other's parts far more often than real keywords do.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "monconv/replacement_passes.h"

namespace {

std::string randomWord(std::mt19937& random, std::string_view alphabet, int shortest, int longest) {
  std::uniform_int_distribution<int> length(shortest, longest);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string word;
  for (int n = length(random); n > 0; --n) word += alphabet[pick(random)];
  return word;
}

// Random text over the letters, plus a GBK character whose second byte is
// a letter, so a scan that misses character boundaries shows.
std::string randomText(std::mt19937& random) {
  std::string text = randomWord(random, "abAB\x81", 0, 20);
  std::string withPairs;
  for (const char byte : text) withPairs += byte == '\x81' ? std::string("\x81" "a") : std::string(1, byte);
  return withPairs;
}

Text applyRowByRow(std::string_view text, const std::vector<ReplacementRow>& rows) {
  Text current(text);
  for (const ReplacementRow& row : rows) {
    current = replaceOccurrences(current, row.part, row.replacement, 1, std::nullopt, false);
  }
  return current;
}

Text applyPlanned(std::string_view text, const std::vector<ReplacementPass>& passes) {
  Text current(text);
  for (const ReplacementPass& pass : passes) current = applyReplacementPass(current, pass);
  return current;
}

TEST(ReplacementPasses, GiveTheTextOfTheRowsAppliedOneByOne) {
  std::mt19937 random(1215);
  std::uniform_int_distribution<int> rowCount(1, 5);
  int joinedPasses = 0;  // tables in which some pass holds more than one row
  for (int table = 0; table < 3000; ++table) {
    std::vector<std::string> words;
    std::vector<ReplacementRow> rows;
    const int count = rowCount(random);
    words.reserve(2 * static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
      words.push_back(randomWord(random, "abAB", 1, 3));
      words.push_back(randomWord(random, "abc", 0, 3));
    }
    for (int r = 0; r < count; ++r) rows.push_back({words[2 * r], words[2 * r + 1]});
    const std::vector<ReplacementPass> passes = planReplacementPasses(rows);
    if (passes.size() < rows.size()) ++joinedPasses;
    for (int t = 0; t < 40; ++t) {
      const std::string text = randomText(random);
      const Text expected = applyRowByRow(text, rows);
      ASSERT_EQ(applyPlanned(text, passes), expected) << "table " << table << " text " << text;
      // Streamed in small pieces, so parts and characters straddle them.
      for (const std::size_t chunk : {1, 2, 3, 7}) {
        ASSERT_EQ(applyReplacementPasses(text, passes, chunk), expected)
            << "table " << table << " text " << text << " chunk " << chunk;
      }
    }
  }
  // The check above means little unless many tables did share passes.
  EXPECT_GT(joinedPasses, 300);
}

struct PlanCase {
  const char* what;
  std::vector<ReplacementRow> rows;
  std::size_t passes;
};

TEST(ReplacementPasses, KeepApartRowsThatWouldInteract) {
  const PlanCase cases[] = {
      {"independent rows share one pass", {{"ab", "x"}, {"cd", "y"}}, 1},
      {"later part ends where the earlier begins", {{"Magic", "U"}, {"DropItem", "D"}}, 2},
      {"earlier part inside the later one", {{"ring", "7"}, {"armring", "5"}}, 2},
      {"later part inside the earlier one", {{"armring", "5"}, {"ring", "7"}}, 1},
      {"later part found in an earlier replacement", {{"x", "abc"}, {"b", "q"}}, 2},
      {"later part begins where an earlier replacement ends", {{"x", "ab"}, {"bz", "q"}}, 2},
  };
  for (const PlanCase& c : cases) {
    EXPECT_EQ(planReplacementPasses(c.rows).size(), c.passes) << c.what;
  }
}

}  // namespace
