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

namespace {

// True when `position` is a character boundary of `text`. Every byte below
// 0x80 ends a character (alone or as a second byte), so the bytes between
// the nearest such byte and `position` are lead bytes and second bytes
// that pair up from their start. Scanning back stops at that byte, so
// checking positions that hold ASCII bytes costs linear time overall.
bool atCharacterBoundary(std::string_view text, size_t position) {
  size_t highRun = 0;
  while (highRun < position && isLeadByte(text[position - 1 - highRun])) ++highRun;
  return highRun % 2 == 0;
}

}  // namespace

void cleanMerchantLineInto(std::string_view line, std::string& cleaned) {
  const size_t size = line.size();
  cleaned.resize(size);
  for (size_t i = 0; i < size; ++i) {
    char byte = line[i];
    // A TAB or space right after a byte of 0x80 or more may be the second
    // byte of a character; anywhere else it is a separator.
    if ((byte == '\t' || byte == ' ') &&
        (i == 0 || !isLeadByte(line[i - 1]) || atCharacterBoundary(line, i))) {
      byte = '|';
    }
    cleaned[i] = byte;
  }
}

void appendMerchantFields(std::string_view cleaned, std::string& out) {
  // The fields with their TABs never take more room than the line plus
  // one byte: each TAB stands in for a "|" or ends the last piece.
  const size_t size = cleaned.size();
  const size_t base = out.size();
  out.resize(base + size + 1);
  char* write = out.data() + base;
  int fieldCounter = 0;
  bool inPiece = false;
  for (size_t i = 0; i < size;) {
    const char byte = cleaned[i];
    if (byte == '|') {
      if (inPiece) {
        *write++ = '\t';
        inPiece = false;
        if (++fieldCounter == kMerchantFieldLimit) break;
      }
      ++i;
    } else if (isLeadByte(byte)) {
      // Both bytes of the character; a lone lead byte at the end stays.
      *write++ = byte;
      if (i + 1 < size) *write++ = cleaned[i + 1];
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
