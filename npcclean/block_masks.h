// Bit masks over 64-byte blocks of merchant-list bytes, for the checks and
// cuts that walk a whole list: bit k of a mask stands for byte k of the
// block. The masks are made 16 bytes at a time where the processor has
// SSE2 (every x86-64 processor), byte by byte elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr size_t kMaskBlock = 64;

struct BlockMasks {
  uint64_t high = 0;       // bytes of 0x80 or more: lead bytes, or second bytes
  uint64_t cr = 0;
  uint64_t lf = 0;
  uint64_t zero = 0;
  uint64_t separator = 0;  // TAB, space and "|"
};

// The masks of the 64 bytes at `block` (all 64 must be readable).
//   blockMasks(reinterpret_cast<const unsigned char*>("a|\r\n...")).separator & 0b10
inline BlockMasks blockMasks(const unsigned char* block) {
  BlockMasks masks;
#if defined(__SSE2__)
  for (size_t part = 0; part < kMaskBlock / 16; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const auto bitsOf = [&](__m128i matches) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(matches))) << (16 * part);
    };
    masks.high |= bitsOf(bytes);
    masks.cr |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    masks.lf |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    masks.zero |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    masks.separator |= bitsOf(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))),
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('|'))));
  }
#else
  for (size_t k = 0; k < kMaskBlock; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    const unsigned char byte = block[k];
    masks.high |= byte >= 0x80 ? bit : 0;
    masks.cr |= byte == '\r' ? bit : 0;
    masks.lf |= byte == '\n' ? bit : 0;
    masks.zero |= byte == 0 ? bit : 0;
    masks.separator |= byte == '\t' || byte == ' ' || byte == '|' ? bit : 0;
  }
#endif
  return masks;
}

// The bytes right after a run of an odd number of bytes of 0x80 or more:
// the second bytes of characters, since every byte below 0x80 ends a
// character and the bytes of such a run pair up from its start. `high`
// is the block's mask of such bytes; `oddCarry` is 1 when the previous
// block ended in an odd run (0 at the start of a text or line), and is
// set for the next block. The runs are told apart by adding their start
// bits at even and at odd positions to the run mask: the carry runs to
// the run's end, and the parity of start and end gives the run's length.
//   afterOddRuns(0b0111, carry) == 0b1000, afterOddRuns(0b0110, carry) == 0
inline uint64_t afterOddRuns(uint64_t high, uint64_t& oddCarry) {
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

// Turns every TAB, space and "|" among the 64 bytes at `block` into TAB.
inline void separatorsToTabs(unsigned char* block) {
#if defined(__SSE2__)
  for (size_t part = 0; part < kMaskBlock / 16; ++part) {
    auto* at = reinterpret_cast<__m128i*>(block + 16 * part);
    const __m128i bytes = _mm_loadu_si128(at);
    const __m128i others = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('|')));
    _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(others, bytes),
                                      _mm_and_si128(others, _mm_set1_epi8('\t'))));
  }
#else
  for (size_t k = 0; k < kMaskBlock; ++k) {
    if (block[k] == ' ' || block[k] == '|') block[k] = '\t';
  }
#endif
}
