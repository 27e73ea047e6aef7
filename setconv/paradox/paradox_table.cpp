// Opens a Paradox table from its file's bytes and reads its records' fields
// by number.
#include "setconv/paradox/paradox_table.h"

#include <utility>

#include "common/text/gbk_chars.h"
#include "setconv/paradox/paradox_blocks.h"
#include "setconv/paradox/paradox_field_text.h"
#include "setconv/paradox/paradox_limits.h"

bool tableFitsLimits(const ParadoxHeader& header, uint64_t fileSize) {
  if (fileSize > kMaxTableFileBytes || header.numRecords > kMaxTableRecords) return false;
  // Must precede the subtraction below, which is unsigned and would wrap to a huge size for a file
  // shorter than its header.
  if (fileSize < header.headerSize) return false;
  // Widened before multiplying, since 1,000,000 records of 5,000 bytes already exceed 32 bits.
  return static_cast<uint64_t>(header.numRecords) * header.recordSize <= fileSize - header.headerSize;
}

std::optional<ParadoxTable> parseParadoxTable(ByteBuffer file) {
  std::optional<ParadoxHeader> header = readParadoxHeader(file);
  if (!header || !tableFitsLimits(*header, file.size())) return std::nullopt;
  std::optional<std::vector<uint64_t>> records = readRecordOffsets(file, *header);
  if (!records) return std::nullopt;
  // The records are offsets, not pointers, so they stay valid once the buffer moves; the walk
  // above has to finish first.
  return ParadoxTable{std::move(file), std::move(header->fields), std::move(*records)};
}

int32_t paradoxFieldNumber(const ParadoxTable& table, std::string_view name) {
  // With duplicate names the lowest number wins.
  for (size_t i = 0; i < table.fields.size(); ++i)
    if (sameNameIgnoringCase(table.fields[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

Text paradoxRecordText(const ParadoxTable& table, size_t record, int32_t field) {
  // The sign is tested before the cast, so a -1 from paradoxFieldNumber gives the empty text.
  if (record >= table.records.size() || field < 0 ||
      static_cast<size_t>(field) >= table.fields.size())
    return Text();
  const ParadoxField& f = table.fields[field];
  // Field widths add up to the record size, so this slice stays within its record.
  return paradoxFieldText(f, std::string_view(table.file).substr(table.records[record] + f.offset, f.width));
}
