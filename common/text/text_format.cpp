// Building texts: bytesToText, codeToChar, formatArgs.
#include <cstring>

#include "common/text/gbk_chars.h"
#include "common/text/text.h"

Text bytesToText(const ByteBuffer& buffer) {
  const void* zero = std::memchr(buffer.data(), 0, buffer.size());
  if (zero == nullptr) return buffer;
  return Text(buffer.data(), static_cast<const char*>(zero));
}

// Only the low eight bits of `code` count, as when it is stored in a byte.
Text codeToChar(int code) {
  const auto byte = static_cast<unsigned char>(code);
  return byte == 0 ? Text() : Text(1, static_cast<char>(byte));
}

// Scans the format by characters, so the second byte of a double-byte
// character is never taken for "%". A placeholder without an argument
// left inserts nothing; arguments beyond the placeholders are unused.
Text formatArgs(std::string_view format, const TextList& args) {
  Text result;
  std::size_t nextArg = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (nextArg < args.size()) result += args[nextArg++];
      i += 2;
    } else {
      const std::size_t length = charLengthAt(format, i);
      result.append(format.substr(i, length));
      i += length;
    }
  }
  return result;
}
