// Fuzzes the merchant list's form check and its conversion, which walk
// the list character by character, against the list format's own
// operations (splitAt at CR LF, the cleanup by replaceOccurrences, the
// split at "|") and against a one-walk conversion that tracks fields and
// lines: the form of any bytes and, for a list that fits, the converted
// text byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "tests/npcclean/merchant_reference.h"

namespace {

Text referenceMarker() { return "M"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ListCondition form = merchantListForm(bytes);
  if (form != formBySplitAt(bytes)) std::abort();
  if (form != ListCondition::Converted) return 0;
  Text converted;
  convertMerchantText(bytes, referenceMarker, [&](std::string_view line) { converted += line; });
  if (converted != convertedBySplitAt(bytes)) std::abort();
  if (converted != convertedCharacterByCharacter(bytes)) std::abort();
  return 0;
}
