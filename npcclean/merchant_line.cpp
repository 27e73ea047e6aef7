// Cleanup of a merchant line and its cut to eight TAB-ended fields.
#include "npcclean/merchant_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "npcclean/block_masks.h"

#include "npcclean/replace_batch.h"


Text cleanMerchantLine(std::string_view line) {
  static constexpr std::array<Replacement, 2> kSeparatorsToBar{{{"\t", "|"}, {" ", "|"}}};
  return replaceBatch(line, 1, std::nullopt, false, kSeparatorsToBar);
}

void appendMerchantFields(std::string_view line, std::string& out) {
  const size_t base = out.size();
  out.resize(base + merchantFieldsRoom(line.size()));
  char* const end = writeMerchantFields(line, out.data() + base);
  out.resize(static_cast<size_t>(end - out.data()));
}

char* writeMerchantFields(std::string_view line, char* write) {
  static_assert(merchantFieldsRoom(0) == 1 + kMaskBlock);
  const size_t size = line.size();
  // The line is cut 64 bytes at a time: a byte is a separator when it is
  // a TAB, space or "|" and not the second byte of a character; the bytes
  // kept are the pieces' bytes and, for the first separator after a piece,
  // a TAB. Their runs are copied a block at a time from `block`, which has
  // a block of slack behind it for that.
  unsigned char block[2 * kMaskBlock] = {};
  int fieldCounter = 0;
  uint64_t inPiece = 0;   // 1 when the byte before the block belongs to a piece
  uint64_t oddCarry = 0;  // the block starts with a second byte
  bool cut = false;       // the eighth field's TAB is written
  for (size_t start = 0; start < size && !cut; start += kMaskBlock) {
    const size_t length = std::min(kMaskBlock, size - start);
    std::memcpy(block, line.data() + start, length);
    const uint64_t inBlock = length == kMaskBlock ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    const BlockMasks masks = blockMasks(block);
    const uint64_t secondBytes = afterOddRuns(masks.high & inBlock, oddCarry);
    const uint64_t separators = masks.separator & ~secondBytes & inBlock;
    const uint64_t pieceBytes = ~separators & inBlock;
    const uint64_t tabs = separators & ((pieceBytes << 1) | inPiece);
    uint64_t kept = pieceBytes | tabs;
    const int tabCount = std::popcount(tabs);
    if (fieldCounter + tabCount >= kMerchantFieldLimit) {
      // Keep the bytes up to the eighth field's TAB and no more.
      uint64_t rest = tabs;
      for (int i = fieldCounter + 1; i < kMerchantFieldLimit; ++i) rest &= rest - 1;
      const uint64_t eighthTab = rest & (0 - rest);
      kept &= eighthTab | (eighthTab - 1);
      cut = true;
    }
    fieldCounter += tabCount;
    separatorsToTabs(block);
    // A "|" that is a second byte keeps its own value.
    for (uint64_t restore = masks.separator & secondBytes & inBlock; restore != 0; restore &= restore - 1) {
      const int at = std::countr_zero(restore);
      block[at] = static_cast<unsigned char>(line[start + static_cast<size_t>(at)]);
    }
    while (kept != 0) {
      const int runStart = std::countr_zero(kept);
      const uint64_t fromRun = ~(kept >> runStart);
      const int runLength = fromRun == 0 ? 64 - runStart : std::countr_zero(fromRun);
      std::memcpy(write, block + runStart, kMaskBlock);
      write += runLength;
      kept = runStart + runLength >= 64 ? 0 : kept & (~uint64_t{0} << (runStart + runLength));
    }
    inPiece = (pieceBytes >> (length - 1)) & 1;
  }
  if (inPiece && !cut) *write++ = '\t';
  return write;
}
