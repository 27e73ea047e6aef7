// Searching and replacing inside a text: positionOf, replaceOccurrences.
#include <algorithm>

#include "common/text/text.h"
#include "common/text/text_scan.h"

int32_t positionOf(std::string_view text, std::string_view part) {
  if (text.empty()) return -1;
  if (part.empty()) return 1;
  BoundaryFinder finder(text, part, true);
  const std::size_t match = finder.next(0);
  return match == BoundaryFinder::npos ? -1 : static_cast<int32_t>(match + 1);
}

namespace {

// Room for the result of replacing in `scanned` bytes after `kept` bytes:
// the most it can grow to, up to twice the text. Memory reserved beyond
// what is written is never touched, so over-reserving costs nothing, while
// growing a result of many megabytes would copy it all again.
std::size_t resultCapacity(std::size_t scanned, std::size_t kept, std::size_t partSize,
                           std::size_t replacementSize) {
  const std::size_t size = kept + scanned;
  if (replacementSize <= partSize) return size;
  const std::size_t growth = scanned / partSize * (replacementSize - partSize);
  return size + std::min(growth, size);
}

}  // namespace

// The scan begins at `start` as at a character boundary. A lone byte of
// 0x80 or more at the very end counts as a one-byte character there: a
// one-byte part equal to it is replaced.
Text replaceOccurrences(std::string_view text, std::string_view part,
                        std::string_view replacement, int32_t start,
                        std::optional<int32_t> count, bool caseSensitive) {
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (text.empty() || part.empty() || from >= text.size() || (count && *count == 0)) {
    return Text(text);
  }
  // A negative count is taken as no limit, like a count not given.
  int64_t remaining = count && *count > 0 ? *count : -1;
  BoundaryFinder finder(text, part, caseSensitive);
  Text result;
  result.reserve(resultCapacity(text.size() - from, from, part.size(), replacement.size()));
  std::size_t copied = from;
  result.append(text.substr(0, from));
  while (remaining != 0) {
    const std::size_t match = finder.next(copied);
    if (match == BoundaryFinder::npos) break;
    result.append(text.substr(copied, match - copied));
    result.append(replacement);
    copied = match + part.size();
    if (remaining > 0) --remaining;
  }
  result.append(text.substr(copied));
  return result;
}
