// A Paradox table held in memory: its whole file, its fields and where
// each record lies in table order. Reading a table never goes outside the
// file's bytes; a damaged, truncated or password-protected table is
// refused as a whole rather than read in part.
//
// A header whose record count differs from the records the block chain
// holds is refused too: a table in that state was left half written, and
// Paradox itself asks for it to be rebuilt. So is a table beyond the
// limits of paradox_limits.h, before any of its blocks is looked at.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text/text.h"
#include "setconv/paradox/paradox_header.h"

struct ParadoxTable {
  ByteBuffer file;                    // the table file's bytes
  std::vector<ParadoxField> fields;   // in record order
  std::vector<uint64_t> records;      // file offset of each record, table order
};

// True when a table with `header` can be read from a file of `fileSize`
// bytes: the file and the stated record count within the limits, and the
// stated records no more than the bytes after the header can hold. Needs
// only the header, so a file can be judged before it is read whole.
//   tableFitsLimits(*readParadoxHeader(head), fileSize)
bool tableFitsLimits(const ParadoxHeader& header, uint64_t fileSize);

// The table whose file content is `file` (a .DB of level 3 to 7), or
// nothing when the header or the block chain is damaged (see
// readParadoxHeader, readRecordOffsets) or the table does not fit the
// limits (tableFitsLimits). Time proportional to the file size; memory
// besides the file at most 8 bytes per stated record.
//   auto table = parseParadoxTable(readBytes("StdItems.DB"));
std::optional<ParadoxTable> parseParadoxTable(ByteBuffer file);

// The number of the field called `name`, ASCII letters compared without
// regard to case; -1 when there is none.
//   paradoxFieldNumber(table, "stdmode") == 2   // field "StdMode"
int32_t paradoxFieldNumber(const ParadoxTable& table, std::string_view name);

// The text of field `field` of record `record` (both counted from 0), as
// paradoxFieldText gives it; the empty text when either is out of range.
//   paradoxRecordText(table, 0, paradoxFieldNumber(table, "Name")) == "屠龙"
Text paradoxRecordText(const ParadoxTable& table, size_t record, int32_t field);
