// Matching a GBK file name against a wildcard pattern, as a file search
// does: "*" any run of characters, "?" one character, ASCII letters
// without regard to case, double-byte characters as wholes.
#pragma once

#include <string_view>

//   matchesNamePattern("Guard.TXT", "*.txt") == true
bool matchesNamePattern(std::string_view name, std::string_view pattern);
