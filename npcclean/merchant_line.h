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

// The same cleanup into `cleaned` (its old content replaced), reusing its
// storage: one pass, no allocation once `cleaned` is large enough.
// Always gives exactly what cleanMerchantLine gives.
//   cleanMerchantLineInto("a b", buffer); buffer == "a|b"
void cleanMerchantLineInto(std::string_view line, std::string& cleaned);

// Appends to `out` the first eight non-empty pieces of `cleaned` split at
// "|" (character boundaries only), each followed by one TAB; empty pieces
// are skipped without counting, pieces after the eighth are dropped.
// Appends nothing when there is no non-empty piece.
//   appendMerchantFields("|a||b|", out) appends "a\tb\t"
void appendMerchantFields(std::string_view cleaned, std::string& out);
