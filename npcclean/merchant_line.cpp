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

void cleanMerchantLineInto(std::string_view line, std::string& cleaned) {
  cleaned.assign(line);
  const size_t size = cleaned.size();
  for (size_t i = 0; i < size;) {
    if (isLeadByte(cleaned[i])) {
      i += 2;  // the second byte of a double-byte character is never a separator
      continue;
    }
    if (cleaned[i] == '\t' || cleaned[i] == ' ') cleaned[i] = '|';
    ++i;
  }
}

void appendMerchantFields(std::string_view cleaned, std::string& out) {
  int fieldCounter = 0;
  const size_t size = cleaned.size();
  size_t pieceStart = 0;
  auto admitPiece = [&](size_t end) {
    if (end == pieceStart || fieldCounter >= kMerchantFieldLimit) return;
    ++fieldCounter;
    out.append(cleaned.substr(pieceStart, end - pieceStart));
    out += '\t';
  };
  for (size_t i = 0; i < size && fieldCounter < kMerchantFieldLimit;) {
    if (isLeadByte(cleaned[i])) {
      i = i + 1 < size ? i + 2 : size;  // a lone lead byte at the end ends the scan
    } else if (cleaned[i] == '|') {
      admitPiece(i);
      pieceStart = ++i;
    } else {
      ++i;
    }
  }
  if (pieceStart < size) admitPiece(size);
}
