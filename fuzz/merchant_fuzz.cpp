// Fuzzes the merchant list's form check and its conversion, which walk the
// list 64 bytes at a time with bit masks, against character-by-character
// walks written from the list format: the form of any bytes, whole and in
// pieces of one block; for a list that fits, the conversion whole and in
// pieces against cleanup and split line by line. The conversion must also
// survive bytes that do not fit (it stays within its room), and give the
// same bytes whether it takes whole blocks at once or 16 bytes at a time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "tests/npcclean/merchant_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ListCondition form = merchantListForm(bytes);
  if (form != formCharacterByCharacter(bytes)) std::abort();
  FormCheck check;
  for (size_t start = 0; start < size; start += 64) checkFormPiece(check, bytes.substr(start, 64));
  if (formOf(check) != form) std::abort();
  const std::string whole = convertedInPieces(bytes, 1 << 20, 300);
  merchantWideBlocks = false;
  const std::string plain = convertedInPieces(bytes, 1 << 20, 300);
  merchantWideBlocks = true;
  if (plain != whole) std::abort();
  if (form != ListCondition::Converted) return 0;
  if (whole != convertedBySplitAt(bytes)) std::abort();
  if (convertedInPieces(bytes, 64, 300) != whole) std::abort();
  return 0;
}
