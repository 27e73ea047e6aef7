// The check of a merchant list's bytes against the list format, character
// by character.
#include "npcclean/merchant_list_form.h"

namespace {

bool isLineEndByte(char byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

ListCondition merchantListForm(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (std::size_t at = 0; at < bytes.size();) {
    const bool lineEndNext = at + 1 < bytes.size() && isLineEndByte(bytes[at + 1]);
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) {
      if (lineEndNext) return ListCondition::LoneLineEnd;  // a CR or LF as trail byte
      at += 2;
    } else if (bytes[at] == '\r') {
      if (!lineEndNext || bytes[at + 1] != '\n') return ListCondition::LoneLineEnd;
      at += 2;
    } else if (bytes[at] == '\n') {
      return ListCondition::LoneLineEnd;
    } else {
      ++at;
    }
  }
  return ListCondition::Converted;
}
