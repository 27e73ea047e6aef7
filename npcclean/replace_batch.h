// Several search-and-replace passes over a text, one after the other.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/text/text.h"

// One (search text, replacement text) pair of replaceBatch.
struct Replacement {
  std::string_view search;
  std::string_view replacement;
};

// `text` after replaceOccurrences with each of the one to five `pairs` in
// order, each pass working on the result of the one before, all with the
// same `start` (below 1 counts as 1), `count` (all occurrences when not
// given) and `caseSensitive`. A pair whose search text is empty changes
// nothing; pairs after the fifth are not applied.
//   replaceBatch("a\tb c", 1, {}, false, {{{"\t", "|"}, {" ", "|"}}}) == "a|b|c"
Text replaceBatch(std::string_view text, int32_t start, std::optional<int32_t> count,
                  bool caseSensitive, std::span<const Replacement> pairs);
