// The merchant list's form and conversion written two other ways, for the
// tests and the fuzzer to hold Dovrin's character walks against: in the
// list format's own operations (splitAt, replaceOccurrences), and as one
// walk over the bytes that tracks fields and lines. Markers are "M".
#pragma once

#include <string>
#include <string_view>

#include "common/text/text.h"
#include "npcclean/dovrin_state.h"

// The form as the list format's split sees it: no zero byte, and no CR
// or LF left inside a line of splitAt(bytes, "\r\n").
inline ListCondition formBySplitAt(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (const std::string_view line : splitAtViews(bytes, "\r\n")) {
    if (line.find_first_of("\r\n") != std::string_view::npos) return ListCondition::LoneLineEnd;
  }
  return ListCondition::Converted;
}

// The conversion in the list format's own operations: each line of
// splitAt(text, "\r\n") cleaned (replaceOccurrences of TAB, then of space,
// by "|"), split at "|", its first eight non-empty pieces each followed by
// a TAB; "M" for an empty line; then CR LF.
inline std::string convertedBySplitAt(std::string_view text) {
  std::string out;
  for (const std::string_view line : splitAtViews(text, "\r\n")) {
    if (line.empty()) {
      out += 'M';
    } else {
      const Text cleaned = replaceOccurrences(replaceOccurrences(line, "\t", "|", 1, {}, false), " ",
                                              "|", 1, {}, false);
      int counter = 0;
      for (const std::string_view piece : splitAtViews(cleaned, "|")) {
        if (piece.empty() || counter >= 8) continue;
        ++counter;
        out.append(piece);
        out += '\t';
      }
    }
    out += "\r\n";
  }
  return out;
}

// The conversion of a list that fits the form, character by character:
// a field is a stretch of characters other than TAB, space and "|"; the
// first eight of a line are written, each followed by a TAB; a line
// without any byte becomes "M"; every line ends in CR LF, and a final
// CR LF starts no further line. A lead byte takes the byte after it as
// its trail byte; one that ends the text stands alone.
inline std::string convertedCharacterByCharacter(std::string_view text) {
  std::string out;
  int fields = 0;
  bool inField = false;
  bool lineHasBytes = false;
  const auto endField = [&] {
    if (inField && fields <= 8) out += '\t';
    inField = false;
  };
  const auto endLine = [&] {
    if (lineHasBytes) {
      endField();
    } else {
      out += 'M';
    }
    out += "\r\n";
    fields = 0;
    lineHasBytes = false;
  };
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == "\r\n") {
      endLine();
      i += 2;
      continue;
    }
    lineHasBytes = true;
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    const size_t width = byte >= 0x80 && i + 1 < text.size() ? 2 : 1;
    if (byte == '\t' || byte == ' ' || byte == '|') {
      endField();
    } else {
      if (!inField) ++fields;
      inField = true;
      if (fields <= 8) out.append(text.substr(i, width));
    }
    i += width;
  }
  if (lineHasBytes) endLine();
  return out;
}
