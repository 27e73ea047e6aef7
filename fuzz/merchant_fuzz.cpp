// Fuzzes the merchant list's form check and its conversion, which walk the
// list 64 bytes at a time with bit masks, against character-by-character
// walks written from the list format: the form of any bytes, whole and in
// pieces of one block; for a list that fits, the conversion whole and in
// pieces against cleanup and split line by line. The conversion must also
// survive bytes that do not fit (it stays within its room).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text.h"
#include "npcclean/merchant_line.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"

namespace {

Text fixedMarker() { return "M"; }

ListCondition formCharacterByCharacter(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (size_t i = 0; i < bytes.size();) {
    const char byte = bytes[i];
    const bool lineEndNext = i + 1 < bytes.size() && (bytes[i + 1] == '\r' || bytes[i + 1] == '\n');
    if (static_cast<unsigned char>(byte) >= 0x80) {
      if (lineEndNext) return ListCondition::LoneLineEnd;
      i += 2;
    } else if (byte == '\r') {
      if (i + 1 == bytes.size() || bytes[i + 1] != '\n') return ListCondition::LoneLineEnd;
      i += 2;
    } else if (byte == '\n') {
      return ListCondition::LoneLineEnd;
    } else {
      ++i;
    }
  }
  return ListCondition::Converted;
}

std::string convertedBySplitAt(std::string_view text) {
  std::string out;
  for (std::string_view line : splitAtViews(text, "\r\n")) {
    if (line.empty()) {
      out += "M\r\n";
      continue;
    }
    const Text cleaned = cleanMerchantLine(line);
    int counter = 0;
    for (std::string_view piece : splitAtViews(cleaned, "|")) {
      if (piece.empty() || counter >= 8) continue;
      ++counter;
      out.append(piece);
      out += '\t';
    }
    out += "\r\n";
  }
  return out;
}

// The conversion in pieces of `pieceSize` bytes, through a chunk of
// little room.
std::string convertedInPieces(std::string_view text, size_t pieceSize) {
  std::string out;
  ConvertedChunk chunk{[&](std::string_view piece) { out.append(piece); }};
  chunk.room.assign(300, '\0');
  ConversionState state;
  for (size_t start = 0; start < text.size(); start += pieceSize) {
    convertMerchantPiece(state, text.substr(start, pieceSize), chunk, fixedMarker);
  }
  finishMerchantConversion(state, chunk);
  chunk.flush();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ListCondition form = merchantListForm(bytes);
  if (form != formCharacterByCharacter(bytes)) std::abort();
  FormCheck check;
  for (size_t start = 0; start < size; start += 64) checkFormPiece(check, bytes.substr(start, 64));
  if (formOf(check) != form) std::abort();
  const std::string whole = convertedInPieces(bytes, 1 << 20);
  if (form != ListCondition::Converted) return 0;
  if (whole != convertedBySplitAt(bytes)) std::abort();
  if (convertedInPieces(bytes, 64) != whole) std::abort();
  return 0;
}
