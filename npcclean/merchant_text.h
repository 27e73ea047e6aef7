// The conversion of a merchant list's text: every line cut to its first
// eight fields, each followed by a TAB, and every empty line replaced by a
// marker line; each output line ended by CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/text/text.h"

// At most this many fields of a line reach the converted list.
inline constexpr int kMerchantFieldLimit = 8;

// Appends `line` (without its line end) as the list writes it: its first
// eight fields, each followed by a TAB. A field is a run of characters
// other than TAB, space and "|"; a trail byte is never taken for one of
// those. This is the line's cleanup (TAB and space become "|"), its split
// at "|" and the cut to eight non-empty pieces, done in one walk. A line
// of separators only appends nothing. True when the line held fields past
// the eighth, which were dropped.
//   appendMerchantFields("|a  b\tc", out) appends "a\tb\tc\t", gives false
bool appendMerchantFields(std::string_view line, Text& out);

// Converts `text`, a list that fits the list format (merchantListForm
// gave ListCondition::Converted), line by line, handing each converted
// line with its CR LF to `appendLine`: for each line of
// splitAt(text, "\r\n"), `marker()` for an empty line or its fields
// otherwise. A final CR LF gives no empty last line. Gives the number of
// lines that held fields past the eighth.
//   "a b|c\r\n\r\n" gives "a\tb\tc\t\r\n", then marker() + "\r\n"; 0
int32_t convertMerchantText(std::string_view text, Text (*marker)(),
                            const std::function<void(std::string_view)>& appendLine);
