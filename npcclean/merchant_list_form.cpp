// The check of a merchant list's bytes against the list format: every LF
// right after a CR, every CR right before an LF, and no CR taken as the
// trail byte of a character.
#include "npcclean/merchant_list_form.h"

#include "common/text/gbk_chars.h"

namespace {

// The place of the first CR or LF of `bytes` that is not part of a CR LF
// at a character boundary; npos when there is none.
std::size_t firstLoneLineEnd(std::string_view bytes) {
  constexpr auto npos = std::string_view::npos;
  std::size_t first = npos;
  for (std::size_t at = bytes.find('\n'); at != npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') {
      first = at;
      break;
    }
  }
  // A lone CR, or one taken as a trail byte, before that LF comes first.
  for (std::size_t at = bytes.find('\r'); at < first; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n' || !isCharBoundary(bytes, 0, at)) return at;
  }
  return first;
}

// The number of the line that holds place `at`: one more than the CR LFs before it.
int32_t lineNumberAt(std::string_view bytes, std::size_t at) {
  int32_t line = 1;
  for (std::size_t end = bytes.find("\r\n"); end != std::string_view::npos && end < at;
       end = bytes.find("\r\n", end + 2))
    ++line;
  return line;
}

}  // namespace

ListCondition merchantListForm(std::string_view bytes, int32_t* loneLine) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  const std::size_t lone = firstLoneLineEnd(bytes);
  if (lone == std::string_view::npos) return ListCondition::Converted;
  if (loneLine) *loneLine = lineNumberAt(bytes, lone);
  return ListCondition::LoneLineEnd;
}
