// The check of a merchant list's bytes against the list format, made in
// one pass over 64-byte blocks: bit masks of the bytes that matter, and
// the runs of lead bytes found by carry arithmetic on those masks.
#include "npcclean/merchant_list_form.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "npcclean/block_masks.h"

void checkFormPiece(FormCheck& check, std::string_view piece) {
  const auto* data = reinterpret_cast<const unsigned char*>(piece.data());
  const size_t size = piece.size();
  bool zeroByte = false;
  // A CR without an LF right after it, an LF without a CR right before
  // it, or a CR that is the second byte of a character.
  bool loneLineEnd = false;
  for (size_t start = 0; start < size; start += kMaskBlock) {
    const size_t length = size - start < kMaskBlock ? size - start : kMaskBlock;
    unsigned char padded[kMaskBlock];
    const unsigned char* block = data + start;
    if (length < kMaskBlock) {
      std::memset(padded, 'a', kMaskBlock);
      std::memcpy(padded, block, length);
      block = padded;
    }
    const uint64_t valid = length == kMaskBlock ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    const BlockMasks masks = blockMasks(block);
    zeroByte |= (masks.zero & valid) != 0;
    const uint64_t afterCr = (masks.cr << 1) | check.crBefore;
    loneLineEnd |= ((masks.lf ^ afterCr) & valid) != 0;
    loneLineEnd |= (afterOddRuns(masks.high & valid, check.oddCarry) & masks.cr & valid) != 0;
    check.crBefore = (masks.cr >> (length - 1)) & 1;
  }
  check.zeroByte |= zeroByte;
  check.loneLineEnd |= loneLineEnd;
}

ListCondition formOf(const FormCheck& check) {
  if (check.zeroByte) return ListCondition::HasZeroByte;
  // A CR as the very last byte has no LF after it.
  return check.loneLineEnd || check.crBefore != 0 ? ListCondition::LoneLineEnd
                                                  : ListCondition::Converted;
}

ListCondition merchantListForm(std::string_view bytes) {
  FormCheck check;
  checkFormPiece(check, bytes);
  return formOf(check);
}
