// Suit records: reading the suit file and mapping one suit line at a time
// into the suit table, in the form the set list later emits it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text/text.h"

// What one suit line gives, before the operator has chosen its items.
struct MappedSuit {
  Text attributeText;
  Text field1Text;
  Text suitName;
  Text field30Text;
};

// The last attribute value, from field 16: "100" when the field reads as
// 0 (no leading number included), else ten times its leading integer,
// formed as a double so that no value overflows.
//   scaledValueOf("15") == "150", scaledValueOf("abc") == "100"
Text scaledValueOf(std::string_view field16);

// Maps one suit line: fields split at "|", numbered from 0. Fields the
// line lacks read as the empty text, so every line gives a complete
// record. The suit name is field 0 up to its first "=".
//   mapSuitLine("套装=x|f1|...").suitName == "套装"
MappedSuit mapSuitLine(std::string_view line);

// Reads the suit file whole and splits its text at CR LF into the suit
// lines; sizes the suit table to one record per line. Returns the number
// of suits, 0 when the file is missing or its text is empty (the state is
// then left as it was).
//   loadSuitFile() == 3 for "a\r\n\r\nb\r\n"
int32_t loadSuitFile();

// Raises the suit counter to n, maps suit line n into the record of suit
// n and opens the item picker for it, modally over the main window;
// returns when the picker is gone. The counter must be below the number
// of suits.
//   if (kestrane().suitCounter < numberOfSuits()) parseNextSuit();
void parseNextSuit();
