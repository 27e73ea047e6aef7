// The check of a merchant list's bytes against the list format.
#include "npcclean/merchant_list_form.h"

#include <cstring>

namespace {

// True when `position` is a character boundary. Every byte below 0x80
// ends a character (alone or as a second byte), so what precedes
// `position` back to the nearest such byte is a run of bytes of 0x80 or
// more that pair up from its start.
bool atCharacterBoundary(std::string_view bytes, size_t position) {
  size_t highRun = 0;
  while (highRun < position && static_cast<unsigned char>(bytes[position - 1 - highRun]) >= 0x80) {
    ++highRun;
  }
  return highRun % 2 == 0;
}

// Positions of `byte` in `bytes`, in order, found with memchr.
template <typename Visit>
bool everyOccurrence(std::string_view bytes, char byte, Visit visit) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  for (const char* at = begin; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, byte, static_cast<size_t>(end - at)));
    if (at == nullptr) return true;
    if (!visit(static_cast<size_t>(at - begin))) return false;
  }
  return true;
}

}  // namespace

ListCondition merchantListForm(std::string_view bytes) {
  if (bytes.empty()) return ListCondition::Converted;
  if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) return ListCondition::HasZeroByte;
  const bool crsStartLineEnds = everyOccurrence(bytes, '\r', [&](size_t at) {
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' && atCharacterBoundary(bytes, at);
  });
  const bool lfsEndLineEnds = crsStartLineEnds && everyOccurrence(bytes, '\n', [&](size_t at) {
    return at > 0 && bytes[at - 1] == '\r';
  });
  return lfsEndLineEnds ? ListCondition::Converted : ListCondition::LoneLineEnd;
}
