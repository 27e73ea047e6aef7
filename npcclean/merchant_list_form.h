// Whether a merchant list's bytes fit the list format: no zero byte, and
// every line end a CR LF. A list that does not fit would be shortened by
// the conversion (the text ends at a zero byte; a line ended by a lone CR
// or LF would merge with the next and lose fields), so it is not converted.
#pragma once

#include <cstdint>
#include <string_view>

#include "npcclean/dovrin_state.h"

// ListCondition::HasZeroByte when `bytes` holds a zero byte;
// ListCondition::LoneLineEnd when a CR or LF is not part of a CR LF whose
// CR lies at a character boundary (a CR right after a lone lead byte
// would be its trail byte, so the line end would not be seen);
// ListCondition::Converted otherwise (the list fits). With LoneLineEnd,
// `loneLine` (when given) gets the number of the line that holds the
// first such CR or LF, lines counted from 1 at each CR LF before it.
//   merchantListForm("a\r\nb") == ListCondition::Converted
//   merchantListForm("a\r\nb\nc", &line) == ListCondition::LoneLineEnd, line == 2
ListCondition merchantListForm(std::string_view bytes, int32_t* loneLine = nullptr);
