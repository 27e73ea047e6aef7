// One line of the merchant list: its cleanup (TAB and space become "|")
// and its cut to the first eight fields, each followed by a TAB.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

// At most this many fields of a line reach the converted list.
constexpr int kMerchantFieldLimit = 8;

// `line` with every TAB and every space at a character boundary replaced
// by "|": replaceBatch with TAB by "|", then space by "|", start 1, all
// occurrences, not case-sensitive.
//   cleanMerchantLine("a\t b|c") == "a||b|c"
Text cleanMerchantLine(std::string_view line);

// Appends to `out` the first eight non-empty pieces of `line` split at
// runs of TAB, space and "|" (character boundaries only), each followed
// by one TAB; pieces after the eighth are dropped. Appends nothing when
// there is no non-empty piece. For any line this is the cut of
// cleanMerchantLine(line) at "|", so the conversion cuts raw lines in one
// pass without cleaning them first.
//   appendMerchantFields("|a\t |b c", out) appends "a\tb\tc\t"
void appendMerchantFields(std::string_view line, std::string& out);

// The room writeMerchantFields needs after `out` for a line of `size`
// bytes: the fields never take more than the line plus one byte, and the
// cut copies whole 64-byte blocks.
constexpr size_t merchantFieldsRoom(size_t size) { return size + 1 + 64; }

// appendMerchantFields into raw memory: writes the fields at `out`, which
// has merchantFieldsRoom(line.size()) bytes of room (bytes past the
// fields may be overwritten), and returns the end of what it wrote.
//   char* end = writeMerchantFields("a b", room);  // room holds "a\tb\t"
char* writeMerchantFields(std::string_view line, char* out);
