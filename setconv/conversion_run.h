// The conversion run: moving from one suit to the next and, after the
// last suit, writing the set list .\Envir\GroupItemList.txt.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text/text.h"

// The fixed 159 bytes that open column 5 of every set-list line: forty
// values "0" joined by "|", a space, and forty more.
inline constexpr std::string_view zeroBlock =
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
    " "
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
static_assert(zeroBlock.size() == 159);

// Appends set-list line n (from 1) of the suit table to the end of the
// output buffer box, CR LF included: the suit number, field-1 text, suit
// name, item text, zero block followed by the attribute text, and field-30
// text, separated by TABs. Each piece goes straight into the box, so a long
// line is copied once.
//   "1\t<field 1>\t<name>\t<items>\t0|0|...0 0|...|0 <attributes>\t<field 30>\r\n"
void appendSetListLine(int32_t n);

// Called when the operator has finished the items of the current suit:
// while suits remain, the next suit's picker opens once the running
// handlers have returned (so waits never nest deeper than one picker);
// after the last suit, the set list is written.
//   destroyWindow(itemPickerWindow); advanceRun();  // the done button's last steps
void advanceRun();

// Builds the set list in the main window's output buffer box, one line
// per suit up to the suit counter, writes the box's text to
// .\Envir\GroupItemList.txt and tells the operator: the completion
// message when the whole file was written, otherwise that it could not be
// saved (the old file then keeps its bytes).
//   writeSetList();  // after suit N: GroupItemList.txt holds N lines
void writeSetList();
