// Fuzzes splitAt, splitAtViews, positionOf and replaceOccurrences against
// plain character-by-character scans written from their definitions
// (stepping by charLengthAt, one character at a time), and
// checks their invariants: pieces joined with the separator give the text
// back (less a final separator), replacing a part by itself changes
// nothing, and no result holds a zero byte. parseLeadingInt, realToText
// and formatArgs must merely survive any input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/gbk_chars.h"
#include "common/text/text.h"

namespace {

// Whether `part` stands at `pos`: its exact bytes, or without case as
// textEqualIgnoringCase compares.
bool partAt(std::string_view text, std::size_t pos, std::string_view part, bool caseSensitive) {
  if (text.size() - pos < part.size()) return false;
  const std::string_view there = text.substr(pos, part.size());
  return caseSensitive ? there == part : textEqualIgnoringCase(part, there);
}

TextList referenceSplit(std::string_view text, std::string_view sep) {
  TextList pieces;
  std::size_t start = 0, pos = 0;
  while (pos < text.size() && text.size() - pos >= sep.size()) {
    if (isLeadByte(text[pos]) && pos + 1 == text.size()) break;
    if (partAt(text, pos, sep, true)) {
      pieces.emplace_back(text.substr(start, pos - start));
      pos += sep.size();
      start = pos;
    } else {
      pos += charLengthAt(text, pos);
    }
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

int32_t referencePosition(std::string_view text, std::string_view part) {
  if (part.empty()) return text.empty() ? -1 : 1;
  for (std::size_t pos = 0; pos < text.size(); pos += charLengthAt(text, pos)) {
    if (partAt(text, pos, part, true)) return static_cast<int32_t>(pos + 1);
  }
  return -1;
}

Text referenceReplace(std::string_view text, std::string_view part, std::string_view by,
                      int32_t start, int32_t count, bool caseSensitive) {
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (text.empty() || part.empty() || from >= text.size() || count == 0) return Text(text);
  Text out(text.substr(0, from));
  std::size_t pos = from;
  while (pos < text.size() && text.size() - pos >= part.size() && count != 0) {
    if (partAt(text, pos, part, caseSensitive)) {
      out += by;
      pos += part.size();
      if (count > 0) --count;
    } else {
      const std::size_t w = charLengthAt(text, pos);
      out += text.substr(pos, w);
      pos += w;
    }
  }
  out += text.substr(pos);
  return out;
}

void check(bool condition) {
  if (!condition) std::abort();
}

bool hasZero(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Takes a length byte and that many bytes from the front of `data`.
std::string_view take(std::string_view& data, std::size_t limit) {
  if (data.empty()) return {};
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(data[0]) % limit,
                                                   data.size() - 1);
  const std::string_view piece = data.substr(1, length);
  data.remove_prefix(1 + length);
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string input(reinterpret_cast<const char*>(bytes), size);
  for (char& c : input) {
    if (c == '\0') c = '|';  // texts hold no zero byte
  }
  std::string_view data = input;
  if (data.size() < 3) return 0;
  const bool caseSensitive = data[0] & 1;
  const int32_t start = static_cast<int8_t>(data[1]) / 8;
  const int32_t count = static_cast<int8_t>(data[2]) % 4 - 1;  // -1: all
  data.remove_prefix(3);
  const std::string_view part = take(data, 5);
  const std::string_view replacement = take(data, 7);
  const std::string_view text = data;

  if (!part.empty()) {
    const TextList pieces = splitAt(text, part);
    check(pieces == referenceSplit(text, part));
    const std::vector<std::string_view> views = splitAtViews(text, part);
    check(TextList(views.begin(), views.end()) == pieces);
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) joined += part;
      joined += pieces[i];
      check(!hasZero(pieces[i]));
    }
    check(joined == text || joined + Text(part) == text);
  }

  check(positionOf(text, part) == referencePosition(text, part));

  const std::optional<int32_t> limit =
      count < 0 ? std::nullopt : std::optional<int32_t>(count);
  const Text replaced = replaceOccurrences(text, part, replacement, start, limit, caseSensitive);
  check(replaced == referenceReplace(text, part, replacement, start, count, caseSensitive));
  check(!hasZero(replaced));
  if (caseSensitive) check(replaceOccurrences(text, part, part, start, limit, true) == text);

  parseLeadingInt(text);
  check(!hasZero(realToText(static_cast<double>(parseLeadingInt(text)) * 10.0)));
  check(!hasZero(formatArgs(text, {Text(part), Text(replacement)})));
  return 0;
}
