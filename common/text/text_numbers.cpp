// Texts and numbers: parseLeadingInt, intToText, realToText.
#include <charconv>
#include <cstddef>

#include "common/text/gbk_chars.h"
#include "common/text/text.h"

namespace {

constexpr int kNotAscii = -1;  // a character that folds to no ASCII byte

// The ASCII byte that the character at `pos` folds to (full-width forms
// become their ASCII forms), or kNotAscii; `width` receives its length.
int foldedCharAt(std::string_view text, std::size_t pos, std::size_t* width) {
  const auto first = static_cast<unsigned char>(text[pos]);
  *width = charLengthAt(text, pos);
  if (*width == 1) return isLeadByte(text[pos]) ? kNotAscii : first;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (first == 0xA3 && second >= 0xA1 && second <= 0xFE) return second - 0x80;
  if (first == 0xA1) {
    switch (second) {
      case 0xA1: return ' ';
      case 0xAB: return '~';
      case 0xEE:
      case 0xEF: return '*';
      default: break;
    }
  }
  return kNotAscii;
}

bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t parseLeadingInt(std::string_view text) {
  std::size_t pos = 0;
  std::size_t width = 0;
  int c = kNotAscii;
  auto advance = [&] {
    pos += width;
    c = pos < text.size() ? foldedCharAt(text, pos, &width) : kNotAscii;
  };
  advance();
  while (isSpace(c)) advance();
  const bool negative = c == '-';
  if (c == '-' || c == '+') advance();
  uint32_t value = 0;  // unsigned: overflow wraps around modulo 2^32
  while (c >= '0' && c <= '9') {
    value = value * 10u + static_cast<uint32_t>(c - '0');
    advance();
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

Text intToText(int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Text(digits, result.ptr);
}

// std::to_chars in general form with precision 13 writes what "%.13g"
// writes, without depending on the locale's decimal point.
Text realToText(double value) {
  char digits[64];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 13);
  return Text(digits, result.ptr);
}
