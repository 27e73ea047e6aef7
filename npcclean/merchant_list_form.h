// Whether a merchant list's bytes fit the list format: no zero byte, and
// every line end a CR LF. A list that does not fit would be shortened by
// the conversion (the text ends at a zero byte; a line ended by a lone CR
// or LF would merge with the next and lose fields), so it is not converted.
// A list that fits has its lines walked by a plain search for CR.
#pragma once

#include <cstring>
#include <string_view>

#include "npcclean/dovrin_state.h"

// ListCondition::HasZeroByte when `bytes` holds a zero byte;
// ListCondition::LoneLineEnd when a CR or LF is not part of a CR LF whose
// CR lies at a character boundary (a CR right after a lone lead byte is
// the second byte of that character, so the line end would not be seen);
// ListCondition::Converted otherwise (the list fits).
//   merchantListForm("a\r\nb") == ListCondition::Converted
//   merchantListForm("a\nb") == ListCondition::LoneLineEnd
ListCondition merchantListForm(std::string_view bytes);

// Calls `visit` with each line of `text`, a text that fits the list format
// (merchantListForm gave Converted): the members that splitAt(text,
// "\r\n") gives, in order, as views into `text`. Every CR of such a text
// begins a CR LF at a character boundary, so the lines are found with a
// plain byte search and no list of them is built.
//   forEachCrLfLine("a\r\n\r\nb", visit) visits "a", "", "b"
template <typename Visit>
void forEachCrLfLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    const void* cr = std::memchr(text.data() + start, '\r', text.size() - start);
    if (cr == nullptr) break;
    const size_t end = static_cast<size_t>(static_cast<const char*>(cr) - text.data());
    visit(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) visit(text.substr(start));
}
