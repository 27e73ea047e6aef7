// Field values read as text, type by type, from the stored bytes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "setconv/paradox/paradox_field_text.h"

namespace {

// Passes hand-built stored bytes with a field description to paradoxFieldText and compares the
// text. The helpers storedDouble, b and bcd build the bytes, so doubles and decimals can be listed
// by value. The numeric cases rest on one rule: all-zero bytes mean blank and read as empty text,
// while a real zero has its top bit set.
struct FieldCase {
  const char* what;
  uint8_t type;
  uint8_t size;
  // Values with zero bytes inside are built with an explicit length, since a plain literal would
  // end at the first zero.
  std::string bytes;
  Text expected;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.what; }

// The stored form of a double: big-endian, top bit set for values >= 0,
// all bits inverted for negative ones.
std::string storedDouble(double value) {
  uint64_t raw = std::bit_cast<uint64_t>(value);
  // 1.5 is 0x3FF8000000000000 and becomes 0xBFF8000000000000; -2.25 is 0xC002000000000000 and
  // becomes 0x3FFDFFFFFFFFFFFF. Stored this way, the bytes sort in the order of the values.
  raw = value < 0 ? ~raw : raw | uint64_t{1} << 63;
  std::string bytes;
  for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(raw >> shift));
  return bytes;
}

// Taking int lets a case list bytes above 0x7F, which a braced list of char would reject as
// narrowing where char is signed.
std::string b(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// 17 BCD bytes: `head`, then the digits right-aligned in 32 nibbles,
// each nibble inverted when `negative`.
std::string bcd(int head, const std::string& digits, bool negative) {
  // At most 32 digits fit; with more, the unsigned subtraction would wrap and the string
  // constructor throw.
  std::string nibbles = std::string(32 - digits.size(), '0') + digits;
  std::string bytes(1, static_cast<char>(head));
  for (size_t i = 0; i < 32; i += 2) {
    // The digits "31" give 0x31, or 0xCE when negative. The head byte is not inverted, so the
    // caller passes one that suits the sign.
    int pair = (nibbles[i] - '0') << 4 | (nibbles[i + 1] - '0');
    bytes.push_back(static_cast<char>(negative ? pair ^ 0xFF : pair));
  }
  return bytes;
}

// Integers are big-endian with the top bit flipped: 0x8001 is 1 and 0x7FFF is -1. The pattern that
// would be the smallest value is taken by blank, so a long starts at -2147483647. Dates count
// days, with 0001-01-01 as day 1, and times count milliseconds, so 0x3E8 is one second. For BCD
// the size is the number of decimals: 3189 with size 2 reads as 31.89.
const FieldCase kCases[] = {
    {"short one", 0x03, 2, b({0x80, 0x01}), "1"},
    {"short minus one", 0x03, 2, b({0x7F, 0xFF}), "-1"},
    {"short 256", 0x03, 2, b({0x81, 0x00}), "256"},
    {"short -3", 0x03, 2, b({0x7F, 0xFD}), "-3"},
    {"short zero", 0x03, 2, b({0x80, 0x00}), "0"},
    {"short largest", 0x03, 2, b({0xFF, 0xFF}), "32767"},
    {"short blank", 0x03, 2, b({0, 0}), ""},
    {"long 1000", 0x04, 4, b({0x80, 0, 0x03, 0xE8}), "1000"},
    {"long -100000", 0x04, 4, b({0x7F, 0xFE, 0x79, 0x60}), "-100000"},
    {"long smallest", 0x04, 4, b({0, 0, 0, 1}), "-2147483647"},
    {"long blank is not -2147483648", 0x04, 4, b({0, 0, 0, 0}), ""},
    {"autoincrement", 0x16, 4, b({0x80, 0, 0, 7}), "7"},
    {"number 1.5", 0x06, 8, storedDouble(1.5), "1.5"},
    {"number -2.25", 0x06, 8, storedDouble(-2.25), "-2.25"},
    {"number zero is not blank", 0x06, 8, storedDouble(0.0), "0"},
    {"number shortest round trip", 0x06, 8, storedDouble(0.1), "0.1"},
    {"number whole", 0x06, 8, storedDouble(800155370.0), "800155370"},
    {"number tiny", 0x06, 8, storedDouble(-1e-300), "-1e-300"},
    {"number blank", 0x06, 8, std::string(8, '\0'), ""},
    {"money", 0x05, 8, storedDouble(19.99), "19.99"},
    {"date", 0x02, 4, b({0x80, 0x0B, 0x1E, 0xCF}), "1996-05-04"},
    {"date day one", 0x02, 4, b({0x80, 0, 0, 1}), "0001-01-01"},
    {"date leap day", 0x02, 4, b({0x80, 0x0B, 0x24, 0x43}), "2000-02-29"},
    {"time whole second", 0x14, 4, b({0x80, 0, 0x03, 0xE8}), "00:00:01"},
    {"time last millisecond", 0x14, 4, b({0x85, 0x26, 0x5B, 0xFF}), "23:59:59.999"},
    {"timestamp", 0x15, 8, storedDouble(728783.0 * 86400000 + 45296789), "1996-05-04 12:34:56.789"},
    {"timestamp midnight", 0x15, 8, storedDouble(728783.0 * 86400000), "1996-05-04 00:00:00"},
    {"logical false", 0x09, 1, b({0x80}), "0"},
    {"logical true", 0x09, 1, b({0x81}), "1"},
    {"logical blank", 0x09, 1, b({0}), ""},
    {"alpha padded", 0x01, 6, std::string("ab\0\0\0\0", 6), "ab"},
    {"alpha full width", 0x01, 4, "abcd", "abcd"},
    {"alpha GBK unconverted", 0x01, 6, std::string("\xCD\xC0\xC1\xFA\0\0", 6), "\xCD\xC0\xC1\xFA"},
    {"bytes", 0x18, 3, std::string("x\0y", 3), "x"},
    {"memo leader not shown", 0x0C, 12, std::string("hi") + std::string(10, '\x01'), ""},
    {"bcd positive", 0x17, 2, bcd(0xC2, "3189", false), "31.89"},
    {"bcd negative", 0x17, 2, bcd(0x42, "2436501", true), "-24365.01"},
    {"bcd below one", 0x17, 2, bcd(0xC2, "5", false), "0.05"},
    {"bcd no decimals", 0x17, 0, bcd(0xC0, "120", false), "120"},
    {"bcd damaged digit", 0x17, 2, std::string("\xC2\xAB") + std::string(15, '\0'), ""},
};

class FieldTextTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldTextTest, ReadsTheStoredValue) {
  const FieldCase& c = GetParam();
  // The byte count is passed beside the size because the two can differ: a BCD field of size 2
  // takes 17 bytes.
  const ParadoxField field{"F", c.type, c.size, static_cast<uint32_t>(c.bytes.size()), 0};
  EXPECT_EQ(paradoxFieldText(field, c.bytes), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Types, FieldTextTest, testing::ValuesIn(kCases));

}  // namespace
