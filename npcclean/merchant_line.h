// The cleanup of one line of the merchant list: TAB and space become "|",
// so that a split at "|" sees every separator.
#pragma once

#include <string_view>

#include "common/text/text.h"

// `line` with every TAB and every space at a character boundary replaced
// by "|": replaceBatch with TAB by "|", then space by "|", start 1, all
// occurrences, not case-sensitive.
//   cleanMerchantLine("a\t b|c") == "a||b|c"
Text cleanMerchantLine(std::string_view line);
