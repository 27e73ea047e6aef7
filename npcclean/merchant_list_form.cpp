// The check of a merchant list's bytes against the list format: every LF
// right after a CR, every CR right before an LF, and no CR taken as the
// trail byte of a character.
#include "npcclean/merchant_list_form.h"

namespace {

// Whether the byte at `at` is the trail byte of a character. The bytes
// right after a byte below 0x80 (or at the start) begin a character, and
// a run of bytes of 0x80 or more from there pairs up as lead and trail
// bytes: the byte at `at` is a trail byte when such a run of odd length
// stands right before it.
bool isTrailByte(std::string_view bytes, std::size_t at) {
  std::size_t leadRun = 0;
  while (leadRun < at && static_cast<unsigned char>(bytes[at - leadRun - 1]) >= 0x80) ++leadRun;
  return leadRun % 2 == 1;
}

}  // namespace

ListCondition merchantListForm(std::string_view bytes) {
  constexpr auto npos = std::string_view::npos;
  if (bytes.find('\0') != npos) return ListCondition::HasZeroByte;
  for (std::size_t at = bytes.find('\n'); at != npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return ListCondition::LoneLineEnd;
  }
  for (std::size_t at = bytes.find('\r'); at != npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n' || isTrailByte(bytes, at)) {
      return ListCondition::LoneLineEnd;
    }
  }
  return ListCondition::Converted;
}
