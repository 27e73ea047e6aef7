// replaceBatch: up to five replaceOccurrences passes in a row.
#include "npcclean/replace_batch.h"

#include <algorithm>

Text replaceBatch(std::string_view text, int32_t start, std::optional<int32_t> count,
                  bool caseSensitive, std::span<const Replacement> pairs) {
  Text result(text);
  const size_t given = std::min<size_t>(pairs.size(), 5);
  // Each pass sees earlier replacements: the pairs a to b, then b to c, turn "a" into "c". A
  // skipped empty pair still uses one of the five places.
  for (size_t i = 0; i < given; ++i) {
    if (pairs[i].search.empty()) continue;
    result = replaceOccurrences(result, pairs[i].search, pairs[i].replacement, start, count,
                                caseSensitive);
  }
  return result;
}
