// convertMerchantText: the list taken line by line, each line's fields
// copied with a TAB after each, up to eight.
#include "npcclean/merchant_text.h"

#include <algorithm>

#include "common/text/gbk_chars.h"

namespace {

bool isSeparator(char byte) { return byte == '\t' || byte == ' ' || byte == '|'; }

}  // namespace

bool appendMerchantFields(std::string_view line, Text& out) {
  int fieldCounter = 0;
  std::size_t at = 0;
  while (at < line.size() && fieldCounter < kMerchantFieldLimit) {
    while (at < line.size() && isSeparator(line[at])) ++at;
    const std::size_t fieldStart = at;
    while (at < line.size() && !isSeparator(line[at])) at += charLengthAt(line, at);
    if (at == fieldStart) return false;  // separators up to the end of the line
    ++fieldCounter;
    out.append(line.substr(fieldStart, at - fieldStart));
    out += '\t';
  }
  // Eight fields taken: anything but separators after them is dropped.
  while (at < line.size() && isSeparator(line[at])) ++at;
  return at < line.size();
}

int32_t convertMerchantText(std::string_view text, Text (*marker)(),
                            const std::function<void(std::string_view)>& appendLine) {
  int32_t linesCut = 0;
  Text converted;  // one line at a time, its room kept from line to line
  // In a list that fits the format every CR LF lies at a character
  // boundary, so the lines are the stretches between them, as splitAt
  // gives them.
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    const std::size_t lineEnd = std::min(text.find("\r\n", lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    converted.clear();
    if (line.empty()) {
      converted += marker();
    } else if (appendMerchantFields(line, converted)) {
      ++linesCut;
    }
    converted += "\r\n";
    appendLine(converted);
    lineStart = lineEnd + 2;
  }
  return linesCut;
}
