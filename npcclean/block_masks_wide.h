// The block operations of block_masks.h and the conversion's copy of kept
// bytes, done on a whole 64-byte block at once with the AVX-512
// instructions that compare, blend and compress bytes. They are compiled
// for those instructions only: call them where wideBlocksAvailable() says
// the processor (and the system) has them.
#pragma once

#include <cstdint>

#include "npcclean/block_masks.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MERCHANT_WIDE_BLOCKS 1
#include <immintrin.h>

#define WIDE_BLOCKS_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))

// Whether this processor and system run the wide block operations.
inline bool wideBlocksAvailable() {
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("popcnt");
}

struct WideBlocks {
  WIDE_BLOCKS_TARGET static BlockMasks masks(const unsigned char* block) {
    const __m512i bytes = _mm512_loadu_si512(block);
    BlockMasks masks;
    masks.high = _mm512_movepi8_mask(bytes);
    masks.cr = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
    masks.lf = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
    masks.zero = _mm512_testn_epi8_mask(bytes, bytes);
    masks.separator = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\t')) |
                      _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                      _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('|'));
    return masks;
  }

  WIDE_BLOCKS_TARGET static void separatorsToTabs(unsigned char* block) {
    const __m512i bytes = _mm512_loadu_si512(block);
    const __mmask64 others = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
                             _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('|'));
    _mm512_storeu_si512(block, _mm512_mask_blend_epi8(others, bytes, _mm512_set1_epi8('\t')));
  }

  // The bytes of `block` whose bits are set in `kept`, in order, at
  // `write` (which has a block of room); returns their end.
  WIDE_BLOCKS_TARGET static char* copyKept(uint64_t kept, const unsigned char* block, char* write) {
    const __m512i bytes = _mm512_loadu_si512(block);
    _mm512_storeu_si512(write, _mm512_maskz_compress_epi8(kept, bytes));
    return write + _mm_popcnt_u64(kept);
  }
};
#endif
