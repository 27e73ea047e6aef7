// Suit records: reading the suit file, and mapping one suit line into the
// form in which the set list later emits the suit.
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

// What loadSuitFile found in the suit file.
enum class SuitFileForm {
  Loaded,    // split into the suit lines
  Missing,   // missing or unreadable, empty, or its first byte is zero
  ZeroByte,  // a zero byte after the first byte: the suits after it would be lost
  TooLarge,  // larger than kTextFileLimit (files.h): refused from its size, not read
  // A lead byte standing alone right before a CR LF takes the CR as its
  // second byte: that line end would not be seen, two suits would become
  // one and the CR LF would land inside a set-list line.
  LeadByteBeforeLineEnd,
  // No CR LF at all, and lines ended by LF or CR alone: a file that ends
  // in one, or that they split into two or more suit-sized lines (31
  // fields or more). Split at CR LF it would be one suit with line ends
  // inside its set-list line.
  LoneLineEnds,
  // Already a set list: its first line holds a TAB before its first "|".
  SetListForm,
  NoFields,  // no line holds a "|": no suit line at all
};

// Reads the suit file whole and, when it is Loaded, splits its text at
// CR LF into the suit lines and sizes the suit table to one record per
// line; otherwise the state is left as it was. The number of suits is
// then numberOfSuits().
//   loadSuitFile() == SuitFileForm::Loaded, numberOfSuits() == 3 for "a\r\n\r\nb\r\n"
SuitFileForm loadSuitFile();
