// The check of a merchant list's bytes against the list format: every LF
// right after a CR, every CR right before an LF, and no CR taken as the
// trail byte of a character.
#include "npcclean/merchant_list_form.h"

#include "common/text/gbk_chars.h"

ListCondition merchantListForm(std::string_view bytes) {
  constexpr auto npos = std::string_view::npos;
  if (bytes.find('\0') != npos) return ListCondition::HasZeroByte;
  for (std::size_t at = bytes.find('\n'); at != npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return ListCondition::LoneLineEnd;
  }
  for (std::size_t at = bytes.find('\r'); at != npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n' || !isCharBoundary(bytes, 0, at)) {
      return ListCondition::LoneLineEnd;
    }
  }
  return ListCondition::Converted;
}
