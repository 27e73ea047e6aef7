// Cutting a text into pieces at a separator: splitAt and splitAtViews.
#include "common/text/gbk_chars.h"
#include "common/text/text.h"
#include "common/text/text_scan.h"

std::vector<std::string_view> splitAtViews(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  BoundaryFinder finder(text, separator, true);
  // A lead byte at the very end ends the scan: it is never a separator.
  const bool loneLeadAtEnd = isLeadByte(text.back());
  std::size_t pieceStart = 0;
  for (std::size_t match = finder.next(0); match != BoundaryFinder::npos;
       match = finder.next(pieceStart)) {
    if (loneLeadAtEnd && match == text.size() - 1) break;
    pieces.push_back(text.substr(pieceStart, match - pieceStart));
    pieceStart = match + separator.size();
  }
  if (pieceStart < text.size()) pieces.push_back(text.substr(pieceStart));
  return pieces;
}

TextList splitAt(std::string_view text, std::string_view separator) {
  const std::vector<std::string_view> views = splitAtViews(text, separator);
  return TextList(views.begin(), views.end());
}
