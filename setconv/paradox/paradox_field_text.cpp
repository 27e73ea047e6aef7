// Decodes Paradox record values: big-endian integers and doubles with the
// sign bit inverted (so that values sort as unsigned byte strings), BCD
// digits, and alpha bytes.
#include "setconv/paradox/paradox_field_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "setconv/paradox/paradox_dates.h"

namespace {

bool isBlank(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

uint64_t bigEndian(std::string_view bytes) {
  uint64_t value = 0;
  for (char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

// A stored integer of 2 or 4 bytes: the top bit inverted.
int32_t storedInteger(std::string_view bytes) {
  const uint64_t topBit = uint64_t{1} << (8 * bytes.size() - 1);
  const uint64_t raw = bigEndian(bytes) ^ topBit;
  return bytes.size() == 2 ? static_cast<int16_t>(raw) : static_cast<int32_t>(raw);
}

// A stored double: non-negative values have the top bit set, negative
// ones have every bit inverted.
double storedDouble(std::string_view bytes) {
  uint64_t raw = bigEndian(bytes);
  raw = raw & (uint64_t{1} << 63) ? raw & ~(uint64_t{1} << 63) : ~raw;
  return std::bit_cast<double>(raw);
}

Text shortestText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return Text(text, result.ptr);
}

Text textUpToZero(std::string_view bytes) {
  return Text(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
}

// Byte 0: bit 7 set for a positive value; then 32 digit nibbles, high
// nibble first, of which the last `decimals` are the fraction. A negative
// value stores every nibble inverted.
Text bcdText(std::string_view bytes, unsigned decimals) {
  const bool negative = (static_cast<unsigned char>(bytes[0]) & 0x80) == 0;
  std::string digits;
  for (size_t i = 1; i < 17; ++i) {
    unsigned pair = static_cast<unsigned char>(bytes[i]);
    if (negative) pair ^= 0xFF;
    for (unsigned nibble : {pair >> 4, pair & 0x0F}) {
      if (nibble > 9) return Text();
      digits.push_back(static_cast<char>('0' + nibble));
    }
  }
  const size_t wholeDigits = digits.size() - decimals;
  const size_t firstSignificant = digits.find_first_not_of('0');
  Text text;
  if (negative) text.push_back('-');
  if (firstSignificant >= wholeDigits)
    text.push_back('0');
  else
    text.append(digits, firstSignificant, wholeDigits - firstSignificant);
  if (decimals > 0) {
    text.push_back('.');
    text.append(digits, wholeDigits, std::string::npos);
  }
  return text;
}

}  // namespace

Text paradoxFieldText(const ParadoxField& field, std::string_view bytes) {
  if (isBlank(bytes)) return Text();
  switch (field.type) {
    case kParadoxAlpha:
    case kParadoxBytes:
      return textUpToZero(bytes);
    case kParadoxShort:
    case kParadoxLong:
    case kParadoxAutoIncrement:
      return intToText(storedInteger(bytes));
    case kParadoxNumber:
    case kParadoxMoney:
      return shortestText(storedDouble(bytes));
    case kParadoxDate:
      return dateText(storedInteger(bytes));
    case kParadoxTime:
      return timeText(storedInteger(bytes));
    case kParadoxTimestamp:
      return timestampText(storedDouble(bytes));
    case kParadoxLogical:
      return static_cast<unsigned char>(bytes[0]) == 0x80 ? "0" : "1";
    case kParadoxBcd:
      return bcdText(bytes, field.size);
    default:
      return Text();
  }
}
