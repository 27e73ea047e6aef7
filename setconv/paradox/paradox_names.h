// Name comparison for field names and connection-string keys: ASCII
// letters without regard to case, every other byte exact (as database
// engines compare them).
#pragma once

#include <string_view>

// True when `a` and `b` are equal once ASCII letters are folded to one case.
//   equalIgnoringAsciiCase("StdMode", "STDMODE") == true
inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
