// Cleanup of a merchant line and its cut to eight TAB-ended fields.
#include "npcclean/merchant_line.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "npcclean/replace_batch.h"

namespace {

// 1 for the separators TAB, space and "|", 0 for every other byte.
constexpr std::array<uint8_t, 256> kSeparator = [] {
  std::array<uint8_t, 256> separator{};
  separator['\t'] = separator[' '] = separator['|'] = 1;
  return separator;
}();

}  // namespace

Text cleanMerchantLine(std::string_view line) {
  static constexpr std::array<Replacement, 2> kSeparatorsToBar{{{"\t", "|"}, {" ", "|"}}};
  return replaceBatch(line, 1, std::nullopt, false, kSeparatorsToBar);
}

void appendMerchantFields(std::string_view line, std::string& out) {
  // The fields with their TABs never take more room than the line plus
  // one byte: each TAB stands in for a separator or ends the last piece.
  const size_t size = line.size();
  const size_t base = out.size();
  out.resize(base + size + 1);
  char* const start = out.data() + base;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  // A byte is the second byte of a character exactly when an odd run of
  // bytes of 0x80 or more comes right before it (every byte below 0x80
  // ends a character), so one pass with the run's parity knows every
  // boundary without stepping character by character: the bytes are
  // walked at an even pace, one written (or skipped) per byte.
  size_t written = 0;
  unsigned trailNext = 0;  // 1 when the next byte is a second byte
  unsigned inPiece = 0;    // 1 after a byte of a piece, until a separator
  int fieldCounter = 0;
  for (size_t i = 0; i < size; ++i) {
    const unsigned char byte = bytes[i];
    const unsigned separator = kSeparator[byte] & ~trailNext;
    trailNext = byte >= 0x80 ? trailNext ^ 1u : 0u;
    // A separator ends the piece before it with a TAB; one right after
    // another (or at the start) leaves nothing.
    start[written] = separator ? '\t' : static_cast<char>(byte);
    written += separator ? inPiece : 1u;
    fieldCounter += static_cast<int>(separator & inPiece);
    inPiece = separator ^ 1u;
    if (fieldCounter == kMerchantFieldLimit) break;
  }
  if (inPiece && fieldCounter < kMerchantFieldLimit) start[written++] = '\t';
  out.resize(base + written);
}
