// The byte-order marks of UTF-8 and UTF-16 at the start of a file.
#include "monconv/byte_order_mark.h"

bool startsWithByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}
