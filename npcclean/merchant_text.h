// The conversion of a whole merchant list in one pass over 64-byte blocks:
// every line cut to its first eight fields, each followed by a TAB, and
// every empty line replaced by a marker line, into a chunk of fixed room
// that is handed on whenever it fills up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/text/text.h"

// At most this many fields of a line reach the converted list.
constexpr int kMerchantFieldLimit = 8;

// Converted text gathered in a buffer of fixed room (made once, so no
// byte is cleared before it is written) and handed on a chunk at a time.
struct ConvertedChunk {
  std::function<void(std::string_view)> handOn;  // receives each chunk, in order
  std::string room = std::string(64 * 1024, '\0');
  size_t used = 0;

  // Room for `bytes` more after what is gathered; the gathered text is
  // handed on first when they would not fit.
  char* reserve(size_t bytes) {
    return used + bytes <= room.size() ? room.data() + used : makeRoom(bytes);
  }
  char* makeRoom(size_t bytes);
  // Hands on what is gathered.
  void flush();
};

// Converts `text`, a list that fits the list format (merchantListForm gave
// Converted), into `chunk`: for each member of splitAt(text, "\r\n") (a
// final CR LF gives no empty member), the first eight non-empty pieces of
// the line split at runs of TAB, space and "|" at character boundaries,
// each followed by a TAB, or `marker()` for an empty line; then CR LF. A
// line of separators only gives an empty line. Whatever is left in the
// chunk is not handed on.
//   "a b|c\r\n\r\n" -> "a\tb\tc\t\r\n" + marker() + "\r\n"
void convertMerchantText(std::string_view text, ConvertedChunk& chunk, Text (*marker)());

// convertMerchantText for a list given piece by piece: every piece but the
// last a whole number of 64-byte blocks, then the finish for the last line.
// Any text at all may be given (a list that does not fit the format gives
// some text, of no meaning, in bounded room).
//   ConversionState state; convertMerchantPiece(state, piece, chunk, marker); ...
//   finishMerchantConversion(state, chunk);
struct ConversionState {
  int fieldCounter = 0;   // fields of the current line so far
  bool cut = false;       // the current line's eighth field's TAB is written
  bool lineHasBytes = false;  // the current line holds a byte (a separator counts)
  uint64_t inPiece = 0;   // the byte before the next block is a byte of a piece
  uint64_t oddCarry = 0;  // the next block starts with a second byte
};
void convertMerchantPiece(ConversionState& state, std::string_view piece, ConvertedChunk& chunk,
                          Text (*marker)());
void finishMerchantConversion(ConversionState& state, ConvertedChunk& chunk);

// Whether the conversion may work on a whole 64-byte block at once where
// the processor can (the default); with false it takes the blocks 16
// bytes at a time, as on other processors. Both give the same text.
extern bool merchantWideBlocks;
