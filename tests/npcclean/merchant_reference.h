// The merchant list's form and conversion written a second way, character
// by character in one walk over the bytes, for the tests and the fuzzer to
// hold Dovrin's split-based functions against. Markers are "M".
#pragma once

#include <string>
#include <string_view>

#include "npcclean/dovrin_state.h"

// The form walked character by character: no zero byte anywhere, and
// every CR and LF part of a CR LF that starts at a character boundary.
inline ListCondition formCharacterByCharacter(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (size_t i = 0; i < bytes.size();) {
    const char byte = bytes[i];
    const bool lineEndNext = i + 1 < bytes.size() && (bytes[i + 1] == '\r' || bytes[i + 1] == '\n');
    if (static_cast<unsigned char>(byte) >= 0x80) {
      if (lineEndNext) return ListCondition::LoneLineEnd;  // a CR or LF as trail byte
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
