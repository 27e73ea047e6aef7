// Fuzzes the merchant list's form check and its conversion, which split
// the list at CR LF and each cleaned line at "|", against walks written
// character by character from the list format: the form of any bytes and,
// for a list that fits, the converted text byte for byte.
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
  if (form != formCharacterByCharacter(bytes)) std::abort();
  if (form != ListCondition::Converted) return 0;
  if (convertMerchantText(bytes, referenceMarker) != convertedCharacterByCharacter(bytes)) std::abort();
  return 0;
}
