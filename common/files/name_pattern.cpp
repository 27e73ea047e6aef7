// Wildcard matching of GBK file names.
#include "common/files/name_pattern.h"

#include <cstddef>

#include "common/text/gbk_chars.h"

// Characters are taken as in file names, so a byte of 0x80 or more that no
// trail byte follows stands alone and every name the host lists can
// match. Backtracks to the last "*" only, so it is linear in practice for
// patterns like "*.txt".
bool matchesNamePattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    const std::size_t nameLength = nameCharLengthAt(name, n);
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += nameLength;
      ++p;
    } else if (p < pattern.size() &&
               sameNameIgnoringCase(name.substr(n, nameLength),
                                    pattern.substr(p, nameCharLengthAt(pattern, p)))) {
      n += nameLength;
      p += nameLength;
    } else if (starP != std::string_view::npos) {
      starN += nameCharLengthAt(name, starN);
      n = starN;
      p = starP;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
