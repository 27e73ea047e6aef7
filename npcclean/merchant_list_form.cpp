// The check of a merchant list's bytes against the list format: a zero
// byte anywhere, or a CR or LF left inside a line after the split at CR LF.
#include "npcclean/merchant_list_form.h"

#include "common/text/text.h"

ListCondition merchantListForm(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (const std::string_view line : splitAtViews(bytes, "\r\n")) {
    if (line.find_first_of("\r\n") != std::string_view::npos) return ListCondition::LoneLineEnd;
  }
  return ListCondition::Converted;
}
