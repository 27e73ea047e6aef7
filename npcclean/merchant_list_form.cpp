// The check of a merchant list's bytes against the list format, made in
// one pass over 64-byte blocks: bit masks of the bytes that matter, and
// the runs of lead bytes found by carry arithmetic on those masks.
#include "npcclean/merchant_list_form.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kBlock = 64;

// Bit k of each mask stands for byte k of a 64-byte block.
struct BlockMasks {
  uint64_t high = 0;  // 0x80 or more
  uint64_t cr = 0;
  uint64_t lf = 0;
  uint64_t zero = 0;
};

BlockMasks blockMasks(const unsigned char* block) {
  BlockMasks masks;
#if defined(__SSE2__)
  for (size_t part = 0; part < kBlock / 16; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const auto bitsOf = [&](__m128i matches) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(matches))) << (16 * part);
    };
    masks.high |= bitsOf(bytes);
    masks.cr |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    masks.lf |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    masks.zero |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  }
#else
  for (size_t k = 0; k < kBlock; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    masks.high |= block[k] >= 0x80 ? bit : 0;
    masks.cr |= block[k] == '\r' ? bit : 0;
    masks.lf |= block[k] == '\n' ? bit : 0;
    masks.zero |= block[k] == 0 ? bit : 0;
  }
#endif
  return masks;
}

// The bytes right after a run of an odd number of lead bytes (bytes of
// 0x80 or more): second bytes of characters, since every byte below 0x80
// ends a character and the bytes of a run pair up from its start.
// `oddCarry` is 1 when the previous block ended in such a run, and is set
// for the next block. The runs are told apart by adding their start bits
// at even and at odd positions to the run mask: the carry runs to the
// run's end, and the parity of start and end gives the run's length.
uint64_t afterOddRuns(uint64_t high, uint64_t& oddCarry) {
  constexpr uint64_t kEvenBits = 0x5555555555555555ULL;
  constexpr uint64_t kOddBits = ~kEvenBits;
  const uint64_t startEdges = high & ~(high << 1);
  // A run carried over from the previous block started one place earlier.
  const uint64_t evenStartMask = kEvenBits ^ oddCarry;
  const uint64_t evenStarts = startEdges & evenStartMask;
  const uint64_t oddStarts = startEdges & ~evenStartMask;
  const uint64_t evenCarries = high + evenStarts;
  uint64_t oddCarries = 0;
  const bool endsInOddRun = __builtin_add_overflow(high, oddStarts, &oddCarries);
  oddCarries |= oddCarry;
  oddCarry = endsInOddRun ? 1 : 0;
  const uint64_t evenCarryEnds = evenCarries & ~high;
  const uint64_t oddCarryEnds = oddCarries & ~high;
  return (evenCarryEnds & kOddBits) | (oddCarryEnds & kEvenBits);
}

}  // namespace

ListCondition merchantListForm(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  bool zeroByte = false;
  // A CR without an LF right after it, an LF without a CR right before
  // it, or a CR that is the second byte of a character.
  bool loneLineEnd = false;
  uint64_t crBefore = 0;  // 1 when the previous block ended in a CR
  uint64_t oddCarry = 0;
  for (size_t start = 0; start < size; start += kBlock) {
    const size_t length = size - start < kBlock ? size - start : kBlock;
    unsigned char padded[kBlock];
    const unsigned char* block = data + start;
    if (length < kBlock) {
      std::memset(padded, 'a', kBlock);
      std::memcpy(padded, block, length);
      block = padded;
    }
    const uint64_t valid = length == kBlock ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    const BlockMasks masks = blockMasks(block);
    zeroByte |= (masks.zero & valid) != 0;
    const uint64_t afterCr = (masks.cr << 1) | crBefore;
    loneLineEnd |= ((masks.lf ^ afterCr) & valid) != 0;
    loneLineEnd |= (afterOddRuns(masks.high, oddCarry) & masks.cr & valid) != 0;
    crBefore = masks.cr >> 63;
  }
  if (size > 0 && data[size - 1] == '\r') loneLineEnd = true;
  if (zeroByte) return ListCondition::HasZeroByte;
  return loneLineEnd ? ListCondition::LoneLineEnd : ListCondition::Converted;
}
