// The merchant list's form and conversion written plainly from the list
// format, character by character and line by line, for the tests and the
// fuzzer to hold the block-wise functions against, and a driver that
// gives the block-wise conversion a list in pieces. Markers are "M".
#pragma once

#include <string>
#include <string_view>

#include "common/text/text.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/merchant_line.h"
#include "npcclean/merchant_text.h"

// The form walked character by character: no zero byte anywhere, and
// every CR and LF part of a CR LF that starts at a character boundary.
inline ListCondition formCharacterByCharacter(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return ListCondition::HasZeroByte;
  for (size_t i = 0; i < bytes.size();) {
    const char byte = bytes[i];
    const bool lineEndNext = i + 1 < bytes.size() && (bytes[i + 1] == '\r' || bytes[i + 1] == '\n');
    if (static_cast<unsigned char>(byte) >= 0x80) {
      if (lineEndNext) return ListCondition::LoneLineEnd;  // a CR or LF as second byte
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

// One line as the list format says: cleaned, split at "|", the first
// eight non-empty pieces each followed by a TAB.
inline std::string fieldsBySplitAt(std::string_view line) {
  const Text cleaned = cleanMerchantLine(line);
  std::string fields;
  int counter = 0;
  for (std::string_view piece : splitAtViews(cleaned, "|")) {
    if (piece.empty() || counter >= 8) continue;
    ++counter;
    fields.append(piece);
    fields += '\t';
  }
  return fields;
}

// The list as the list format says, line by line, "M" for a marker.
inline std::string convertedBySplitAt(std::string_view text) {
  std::string out;
  for (std::string_view line : splitAtViews(text, "\r\n")) {
    out += (line.empty() ? "M" : fieldsBySplitAt(line)) + "\r\n";
  }
  return out;
}

inline Text referenceMarker() { return "M"; }

// convertMerchantPiece over `text` in pieces of `pieceSize` bytes (a
// multiple of 64), then the finish, through a chunk of `room` bytes (a
// small room makes the chunk hand on often); the chunks joined.
inline std::string convertedInPieces(std::string_view text, size_t pieceSize, size_t room = 64 * 1024) {
  std::string out;
  ConvertedChunk chunk{[&](std::string_view piece) { out.append(piece); }};
  chunk.room.assign(room, '\0');
  ConversionState state;
  for (size_t start = 0; start < text.size(); start += pieceSize) {
    convertMerchantPiece(state, text.substr(start, pieceSize), chunk, referenceMarker);
  }
  finishMerchantConversion(state, chunk);
  chunk.flush();
  return out;
}
