// The header of a Paradox table file (.DB): the few values a reader needs,
// each checked against the file before anything relies on it, and the
// field list with names, types, widths and offsets in the record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text/text.h"

// Paradox field type codes (the type byte of the field array).
enum ParadoxType : uint8_t {
  kParadoxAlpha = 0x01,
  kParadoxDate = 0x02,
  kParadoxShort = 0x03,
  kParadoxLong = 0x04,
  kParadoxMoney = 0x05,
  kParadoxNumber = 0x06,
  kParadoxLogical = 0x09,
  kParadoxMemo = 0x0C,
  kParadoxBinary = 0x0D,
  kParadoxFormattedMemo = 0x0E,
  kParadoxOle = 0x0F,
  kParadoxGraphic = 0x10,
  kParadoxTime = 0x14,
  kParadoxTimestamp = 0x15,
  kParadoxAutoIncrement = 0x16,
  kParadoxBcd = 0x17,
  kParadoxBytes = 0x18,
};

// One field of the record layout.
struct ParadoxField {
  Text name;        // as stored, in the table's code page
  uint8_t type;     // a ParadoxType
  uint8_t size;     // the size byte: width, or the decimals of a BCD field
  uint32_t width;   // bytes in the record
  uint32_t offset;  // from the start of the record
};

// What the record walk needs from the header.
struct ParadoxHeader {
  uint32_t recordSize;
  uint32_t headerSize;  // offset of block 1
  uint32_t blockSize;   // bytes per data block
  uint32_t numRecords;  // as the header states it
  uint32_t firstBlock;  // 0 when the table has no block
  std::vector<ParadoxField> fields;
};

// The header of the table file `file`, or nothing when any of its values
// is impossible for a readable table: file shorter than its header, not a
// data table, level outside 3.0-7.x, block size outside 1-32 KB, record
// size that fits no block, field count outside 1-255, unknown field type
// or wrong width, widths not adding up to the record size, a name not
// terminated inside the header, or a password-protected table. Reads only
// inside `file`, which may be just the file's first bytes: a header
// longer than them counts as damaged, and 64 KB hold any header.
//   readParadoxHeader(firstBytes)
std::optional<ParadoxHeader> readParadoxHeader(std::string_view file);
