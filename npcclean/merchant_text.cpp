// convertMerchantText: the list is taken 64 bytes at a time. Bit masks tell
// the separators (TAB, space, "|" that are not second bytes of characters)
// and the line ends; the bytes kept are the pieces' bytes and, for the
// first separator after a piece, a TAB. Their runs are copied a block at a
// time, or, where the processor compresses bytes, all of a line's kept
// bytes in the block at once; only line ends are handled one by one.
#include "npcclean/merchant_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "npcclean/block_masks.h"
#include "npcclean/block_masks_wide.h"

char* ConvertedChunk::makeRoom(size_t bytes) {
  flush();
  if (bytes > room.size()) room.resize(bytes);
  return room.data();
}

void ConvertedChunk::flush() {
  if (used != 0) handOn(std::string_view(room.data(), used));
  used = 0;
}

namespace {

// Room asked for at every block: all a block can give (its bytes, each CR
// as up to TAB CR LF: at most three blocks) and a block of slack for the
// whole-block copies. A marker asks for its own room.
constexpr size_t kBlockRoom = 4 * kMaskBlock;

// The bits from `from` up to but not including `to` (both at most 64).
uint64_t bitsBetween(size_t from, size_t to) {
  const uint64_t below = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
  const uint64_t belowFrom = from >= 64 ? ~uint64_t{0} : (uint64_t{1} << from) - 1;
  return below & ~belowFrom;
}

// Copies the runs of `kept` bits' bytes of `block` (which has a block of
// slack behind it) to `write`, a whole block per run; returns the end.
char* copyRuns(uint64_t kept, const unsigned char* block, char* write) {
  while (kept != 0) {
    const int runStart = std::countr_zero(kept);
    const uint64_t fromRun = ~(kept >> runStart);
    const int runLength = fromRun == 0 ? 64 - runStart : std::countr_zero(fromRun);
    std::memcpy(write, block + runStart, kMaskBlock);
    write += runLength;
    kept = runStart + runLength >= 64 ? 0 : kept & (~uint64_t{0} << (runStart + runLength));
  }
  return write;
}

// The number of bits set in `bits`, by adding neighbouring counts (the
// processors this is built for need not have a counting instruction).
int bitCount(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}

// `kept` without the bytes after the TAB that makes `fieldCounter` reach
// the limit, when `tabs` (the TAB bits among `kept`) get that far; counts
// the TABs into the line's state.
uint64_t cutAtFieldLimit(uint64_t kept, uint64_t tabs, ConversionState& state) {
  const int tabCount = bitCount(tabs);
  if (state.fieldCounter + tabCount >= kMerchantFieldLimit) {
    uint64_t rest = tabs;
    for (int i = state.fieldCounter + 1; i < kMerchantFieldLimit; ++i) rest &= rest - 1;
    const uint64_t lastTab = rest & (0 - rest);
    kept &= lastTab | (lastTab - 1);
    state.cut = true;
  }
  state.fieldCounter += tabCount;
  return kept;
}

// The block operations on 16 bytes at a time (or byte by byte).
struct PlainBlocks {
  static BlockMasks masks(const unsigned char* block) { return blockMasks(block); }
  static void separatorsToTabs(unsigned char* block) { ::separatorsToTabs(block); }
  static char* copyKept(uint64_t kept, const unsigned char* block, char* write) {
    return copyRuns(kept, block, write);
  }
};

// convertMerchantPiece with the block operations of `Blocks`.
template <typename Blocks>
[[gnu::always_inline]] inline void convertBlocks(ConversionState& state, std::string_view piece,
                                                 ConvertedChunk& chunk, Text (*marker)()) {
  const size_t size = piece.size();
  unsigned char block[2 * kMaskBlock] = {};
  for (size_t start = 0; start < size; start += kMaskBlock) {
    const size_t length = std::min(kMaskBlock, size - start);
    if (length == kMaskBlock) {
      std::memcpy(block, piece.data() + start, kMaskBlock);
    } else {
      std::memset(block, 'a', kMaskBlock);
      std::memcpy(block, piece.data() + start, length);
    }
    const uint64_t inBlock = bitsBetween(0, length);
    const BlockMasks masks = Blocks::masks(block);
    const uint64_t secondBytes = afterOddRuns(masks.high & inBlock, state.oddCarry);
    const uint64_t content = inBlock & ~masks.cr & ~masks.lf;
    const uint64_t separators = masks.separator & ~secondBytes & content;
    const uint64_t pieceBytes = content & ~separators;
    const uint64_t tabs = separators & ((pieceBytes << 1) | state.inPiece);
    Blocks::separatorsToTabs(block);
    // A "|" that is a second byte keeps its own value.
    for (uint64_t restore = masks.separator & secondBytes & inBlock; restore != 0; restore &= restore - 1) {
      const int at = std::countr_zero(restore);
      block[at] = static_cast<unsigned char>(piece[start + static_cast<size_t>(at)]);
    }

    char* write = chunk.reserve(kBlockRoom);
    size_t segmentStart = 0;
    for (uint64_t lineEnds = masks.cr & inBlock;; lineEnds &= lineEnds - 1) {
      const size_t segmentEnd = lineEnds != 0 ? static_cast<size_t>(std::countr_zero(lineEnds)) : length;
      const uint64_t segment = bitsBetween(segmentStart, segmentEnd);
      state.lineHasBytes |= (content & segment) != 0;
      if (!state.cut) {
        const uint64_t segmentTabs = tabs & segment;
        write = Blocks::copyKept(
            cutAtFieldLimit((pieceBytes | segmentTabs) & segment, segmentTabs, state), block, write);
      }
      if (lineEnds == 0) break;
      // The CR at segmentEnd ends the line; its LF follows it (in this
      // block or at the start of the next) and is no content.
      const uint64_t pieceBefore =
          segmentEnd == 0 ? state.inPiece : (pieceBytes >> (segmentEnd - 1)) & 1;
      if (!state.lineHasBytes) {
        const Text markerText = marker();
        chunk.used = static_cast<size_t>(write - chunk.room.data());
        write = chunk.reserve(markerText.size() + kBlockRoom);
        std::memcpy(write, markerText.data(), markerText.size());
        write += markerText.size();
      } else if (pieceBefore != 0 && !state.cut) {
        *write++ = '\t';
      }
      *write++ = '\r';
      *write++ = '\n';
      state.fieldCounter = 0;
      state.cut = false;
      state.lineHasBytes = false;
      segmentStart = segmentEnd + 1;
    }
    chunk.used = static_cast<size_t>(write - chunk.room.data());
    state.inPiece = (pieceBytes >> (length - 1)) & 1;
  }
}

#if defined(MERCHANT_WIDE_BLOCKS)
WIDE_BLOCKS_TARGET void convertWideBlocks(ConversionState& state, std::string_view piece,
                                          ConvertedChunk& chunk, Text (*marker)()) {
  convertBlocks<WideBlocks>(state, piece, chunk, marker);
}
#endif

}  // namespace

bool merchantWideBlocks = true;

void convertMerchantPiece(ConversionState& state, std::string_view piece, ConvertedChunk& chunk,
                          Text (*marker)()) {
#if defined(MERCHANT_WIDE_BLOCKS)
  static const bool available = wideBlocksAvailable();
  if (available && merchantWideBlocks) {
    convertWideBlocks(state, piece, chunk, marker);
    return;
  }
#endif
  convertBlocks<PlainBlocks>(state, piece, chunk, marker);
}

void finishMerchantConversion(ConversionState& state, ConvertedChunk& chunk) {
  // The last line, when the text does not end in CR LF.
  if (!state.lineHasBytes) return;
  char* write = chunk.reserve(3);
  if (state.inPiece != 0 && !state.cut) *write++ = '\t';
  *write++ = '\r';
  *write++ = '\n';
  chunk.used = static_cast<size_t>(write - chunk.room.data());
  state = ConversionState{};
}

void convertMerchantText(std::string_view text, ConvertedChunk& chunk, Text (*marker)()) {
  ConversionState state;
  convertMerchantPiece(state, text, chunk, marker);
  finishMerchantConversion(state, chunk);
}
