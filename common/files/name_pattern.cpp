// Wildcard matching of GBK file names.
#include "common/files/name_pattern.h"

#include <cstddef>

namespace {

bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::size_t charWidth(std::string_view text, std::size_t pos) {
  return isLead(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

bool sameCharacter(std::string_view name, std::size_t n, std::string_view pattern, std::size_t p) {
  const std::size_t width = charWidth(name, n);
  if (charWidth(pattern, p) != width) return false;
  if (width == 2) return name.substr(n, 2) == pattern.substr(p, 2);
  return lowerAscii(name[n]) == lowerAscii(pattern[p]);
}

}  // namespace

// Backtracks to the last "*" only, so it is linear in practice for
// patterns like "*.txt".
bool matchesNamePattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += charWidth(name, n);
      ++p;
    } else if (p < pattern.size() && sameCharacter(name, n, pattern, p)) {
      const std::size_t width = charWidth(name, n);
      n += width;
      p += width;
    } else if (starP != std::string_view::npos) {
      starN += charWidth(name, starN);
      n = starN;
      p = starP;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
