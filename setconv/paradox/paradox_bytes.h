// Little-endian reads of the header and block control fields of a Paradox
// table. Callers check the bounds first.
#pragma once

#include <cstdint>
#include <string_view>

// The unsigned byte at `at`.
//   byteAt("\xFF", 0) == 255
inline uint32_t byteAt(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// The little-endian u16 at `at`.
//   u16At("\x34\x12", 0) == 0x1234
inline uint32_t u16At(std::string_view bytes, size_t at) {
  return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

// The little-endian s16 at `at`.
//   s16At("\xE8\xFF", 0) == -24
inline int32_t s16At(std::string_view bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(u16At(bytes, at)));
}

// The little-endian u32 at `at`.
//   u32At("\x00\xFF\x00\xFF", 0) == 0xFF00FF00
inline uint32_t u32At(std::string_view bytes, size_t at) {
  return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}
