// Cleanup of a merchant line and its cut to eight TAB-ended fields.
#include "npcclean/merchant_line.h"

#include <array>

#include "npcclean/replace_batch.h"

namespace {

bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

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
  char* write = out.data() + base;
  int fieldCounter = 0;
  bool inPiece = false;
  for (size_t i = 0; i < size;) {
    const char byte = line[i];
    // Walking character by character, every byte met here is at a
    // boundary, so a TAB, space or "|" here is a separator.
    if (byte == '|' || byte == '\t' || byte == ' ') {
      if (inPiece) {
        *write++ = '\t';
        inPiece = false;
        if (++fieldCounter == kMerchantFieldLimit) break;
      }
      ++i;
    } else if (isLeadByte(byte)) {
      // Both bytes of the character; a lone lead byte at the end stays.
      *write++ = byte;
      if (i + 1 < size) *write++ = line[i + 1];
      i += 2;
      inPiece = true;
    } else {
      *write++ = byte;
      ++i;
      inPiece = true;
    }
  }
  if (inPiece) *write++ = '\t';
  out.resize(static_cast<size_t>(write - out.data()));
}
