// GBK characters: which byte begins a double-byte character, how to step
// from one character to the next, ASCII letter case, and comparing names
// without regard to letter case. The text primitives, the file search,
// the host path mapping and the item table reader all take these rules
// from here.
//
// Texts and file names follow two rules:
//   - In a text, every byte of 0x80 or more is a lead byte: it and the
//     byte after it make one double-byte character, whatever that byte
//     is. A lead byte that is the last byte of a text stands alone.
//   - In a file name, a lead byte (0x81 to 0xFE) takes the byte after it
//     only when that byte can be a trail byte (0x40 to 0x7E, 0x80 to
//     0xFE); otherwise it stands alone. A name that is not valid GBK (a
//     Latin-1 "caf\xE9.txt") still has its "." and letters as characters.
// The two rules agree on every valid GBK text.
#pragma once

#include <cstddef>
#include <string_view>

// Whether `byte` begins a double-byte character in a text.
//   isLeadByte('\xD0') == true, isLeadByte('a') == false
constexpr bool isLeadByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Whether `byte` can be the second byte of a GBK character.
//   isTrailByte('|') == true, isTrailByte('.') == false, isTrailByte('\x7F') == false
constexpr bool isTrailByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

// The length, 1 or 2, of the character of `text` that begins at `pos`
// (a character boundary before the end of the text).
//   charLengthAt("\xD0\xC5", 0) == 2, charLengthAt("a\xD0", 1) == 1
constexpr std::size_t charLengthAt(std::string_view text, std::size_t pos) {
  return isLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

// The length, 1 or 2, of the character of the file name `name` that
// begins at `pos` (a character boundary before the end of the name).
//   nameCharLengthAt("\xD0\xC5", 0) == 2, nameCharLengthAt("caf\xE9.txt", 3) == 1
constexpr std::size_t nameCharLengthAt(std::string_view name, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(name[pos]);
  return lead >= 0x81 && lead <= 0xFE && pos + 1 < name.size() && isTrailByte(name[pos + 1]) ? 2
                                                                                             : 1;
}

// Whether `pos` is a character boundary of `text` (a text), given a
// boundary `known` at or before it. The lead bytes just before `pos`,
// back to a byte below 0x80 or to `known`, pair up from their start; so
// one look back decides it, and a scan that keeps `known` moving forward
// stays linear.
//   isCharBoundary("\x81\x81\x81|", 0, 3) == false, isCharBoundary("\x81\x81|", 0, 2) == true
constexpr bool isCharBoundary(std::string_view text, std::size_t known, std::size_t pos) {
  std::size_t runStart = pos;
  while (runStart > known && isLeadByte(text[runStart - 1])) --runStart;
  return (pos - runStart) % 2 == 0;
}

// `byte` with an ASCII capital letter made small; every other byte as it is.
//   lowerAscii('Q') == 'q', lowerAscii('\xC1') == '\xC1'
constexpr char lowerAscii(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

// `byte` with an ASCII small letter made capital; every other byte as it is.
//   upperAscii('q') == 'Q'
constexpr char upperAscii(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : byte;
}

// Whether `byte` is an ASCII letter, A to Z or a to z.
//   isAsciiLetter('x') == true, isAsciiLetter('1') == false
constexpr bool isAsciiLetter(char byte) {
  return lowerAscii(byte) >= 'a' && lowerAscii(byte) <= 'z';
}

namespace gbk_chars_detail {

// Whether `a` and `b` hold the same characters, taken by `lengthAt`,
// single-byte ASCII letters compared without regard to case and both
// bytes of a double-byte character exactly.
template <typename LengthAt>
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b, LengthAt lengthAt) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lengthAt(a, i) == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (lowerAscii(a[i]) != lowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace gbk_chars_detail

// Whether the texts `a` and `b` are equal when single-byte ASCII letters
// are compared without regard to case; both bytes of a double-byte
// character must be equal, so a second byte is never folded.
//   textEqualIgnoringCase("DropItem", "DROPITEM") == true
//   textEqualIgnoringCase("\x81" "a", "\x81" "A") == false
constexpr bool textEqualIgnoringCase(std::string_view a, std::string_view b) {
  return gbk_chars_detail::sameIgnoringCase(
      a, b, [](std::string_view text, std::size_t pos) { return charLengthAt(text, pos); });
}

// Whether the file names `a` and `b` are equal without regard to ASCII
// letter case, with characters taken as file names take them.
//   sameNameIgnoringCase("Envir", "ENVIR") == true
//   sameNameIgnoringCase("caf\xE9.TXT", "caf\xE9.txt") == true
//   sameNameIgnoringCase("\xB0" "a", "\xB0" "A") == false
constexpr bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return gbk_chars_detail::sameIgnoringCase(
      a, b, [](std::string_view name, std::size_t pos) { return nameCharLengthAt(name, pos); });
}
