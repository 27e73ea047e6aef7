// Texts and the text primitives that all three tools use.
//
// A Text is a byte string in the system's ANSI code page (GBK for these
// tools) that never holds a zero byte; the absent and the empty text are
// the same value. Nothing here converts between code pages: bytes read
// from a file reach the output unchanged.
//
// A byte of 0x80 or more begins a double-byte character made of it and
// the byte after it; a lead byte that is the last byte of a text stands
// alone. splitAt, positionOf and replaceOccurrences match only at
// character boundaries, so the second byte of a GBK character (which may
// be 0x7C "|", 0x5C "\" or a letter) is never taken for an ASCII character.
// gbk_chars.h holds these character rules.
//
// No operation throws or reports an error: each failure has an ordinary
// result (the empty text, 0, -1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;        // GBK bytes, no zero byte
using ByteBuffer = std::string;  // a whole file's bytes; zero bytes allowed
using TextList = std::vector<Text>;

// The text of `buffer` up to, not including, its first zero byte.
//   bytesToText(std::string("ab\0cd", 5)) == "ab"
Text bytesToText(const ByteBuffer& buffer);

// Cuts `text` at every occurrence of the non-empty `separator` (exact
// bytes, character boundaries only). A separator at the start gives an
// empty first member, two adjacent ones enclose an empty member, one at
// the very end gives no empty last member; the empty text gives no member.
//   splitAt("a||b|", "|") == {"a", "", "b"}
TextList splitAt(std::string_view text, std::string_view separator);

// splitAt without copying: the pieces are views into `text`, which must
// outlive them. Same members as splitAt.
std::vector<std::string_view> splitAtViews(std::string_view text, std::string_view separator);

// The leading decimal integer of `text` after full-width forms are folded
// to ASCII (0xA3 0xB0..0xB9 are the digits) and white space is skipped;
// an optional sign, then digits, accumulated with 32-bit wrap-around.
// No digits give 0.
//   parseLeadingInt("  -7") == -7, parseLeadingInt("12abc") == 12
int32_t parseLeadingInt(std::string_view text);

// Decimal digits of `value`, a minus sign before negative values.
//   intToText(-5) == "-5"
Text intToText(int32_t value);

// `value` as "%.13g" writes it: whole numbers below 1e13 in magnitude come
// out as plain decimal integers.
//   realToText(150.0) == "150", realToText(21474836470.0) == "21474836470"
Text realToText(double value);

// 1-based byte position of the first occurrence of `part` in `text` at a
// character boundary, letter case mattering; -1 when there is none. An
// empty part gives 1 in a non-empty text and -1 in the empty text.
//   positionOf("abc", "c") == 3, positionOf("abc", "C") == -1
int32_t positionOf(std::string_view text, std::string_view part);

// `text` with occurrences of `part` replaced by `replacement`, left to
// right, from the 1-based `start` on (below 1 counts as 1), at most
// `count` of them (all when not given). Matches begin at character
// boundaries and never overlap; emitted text is not searched again. With
// caseSensitive false, ASCII letters match without regard to case and
// every other byte must be equal (the second byte of a double-byte
// character of `part` is compared exactly, never folded). The scan starts
// at `start` as at a character boundary. A lone byte of 0x80 or more at
// the very end of `text` counts as a one-byte character there. A negative
// `count` is taken as no limit.
//   replaceOccurrences("magic=1|MAGIC", "Magic", "UseSkill", 1, {}, false)
//       == "UseSkill=1|UseSkill"
Text replaceOccurrences(std::string_view text, std::string_view part,
                        std::string_view replacement, int32_t start,
                        std::optional<int32_t> count, bool caseSensitive);

// The one-byte text of `code` (0 to 255; only its low eight bits count);
// 0 gives the empty text.
//   codeToChar(9) == "\t"
Text codeToChar(int code);

// `format` with each "%s" replaced by the next member of `args`, inserted
// whole; nothing else in the format or in the arguments is interpreted.
// A placeholder with no argument left inserts nothing; arguments beyond
// the placeholders are unused.
//   formatArgs(" %s|%s", {"1", "2"}) == " 1|2"
Text formatArgs(std::string_view format, const TextList& args);
