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
// CR lies at a character boundary (a CR right after a lone lead byte is
// the second byte of that character, so the line end would not be seen);
// ListCondition::Converted otherwise (the list fits).
//   merchantListForm("a\r\nb") == ListCondition::Converted
//   merchantListForm("a\nb") == ListCondition::LoneLineEnd
ListCondition merchantListForm(std::string_view bytes);

// merchantListForm for a list given piece by piece: every piece but the
// last must be a whole number of 64-byte blocks.
//   FormCheck check; checkFormPiece(check, piece); ... formOf(check)
struct FormCheck {
  bool zeroByte = false;
  bool loneLineEnd = false;  // a CR or LF not part of a CR LF at a boundary
  uint64_t crBefore = 0;     // the last piece ended in a CR
  uint64_t oddCarry = 0;     // the last piece ended inside a character
};
void checkFormPiece(FormCheck& check, std::string_view piece);
ListCondition formOf(const FormCheck& check);
