// convertMerchantText: the list split at CR LF, each line cleaned, split
// at "|" and cut to eight fields.
#include "npcclean/merchant_text.h"

#include "npcclean/merchant_line.h"

void appendMerchantFields(std::string_view line, Text& out) {
  const Text cleaned = cleanMerchantLine(line);
  int fieldCounter = 0;
  for (const std::string_view piece : splitAtViews(cleaned, "|")) {
    if (fieldCounter == kMerchantFieldLimit) break;
    if (piece.empty()) continue;
    ++fieldCounter;
    out += piece;
    out += '\t';
  }
}

Text convertMerchantText(std::string_view text, Text (*marker)()) {
  Text converted;
  // Each line keeps its bytes, gains at most a TAB per field for its
  // separators and a CR LF; room for an eighth more than the list spares
  // the text its moves while it grows.
  converted.reserve(text.size() + text.size() / 8);
  for (const std::string_view line : splitAtViews(text, "\r\n")) {
    if (line.empty()) {
      converted += marker();
    } else {
      appendMerchantFields(line, converted);
    }
    converted += "\r\n";
  }
  return converted;
}
