// Reads and checks the header of a Paradox table: fixed part, field
// array, field names, and the password check, all bounded by the header
// size and the file size.
#include "setconv/paradox/paradox_header.h"

#include <cstring>

#include "setconv/paradox/paradox_bytes.h"

namespace {

// Offsets in the fixed header.
constexpr size_t kRecordSizeAt = 0x00;
constexpr size_t kHeaderSizeAt = 0x02;
constexpr size_t kFileTypeAt = 0x04;
constexpr size_t kMaxTableSizeAt = 0x05;
constexpr size_t kNumRecordsAt = 0x06;
constexpr size_t kFirstBlockAt = 0x0E;
constexpr size_t kNumFieldsAt = 0x21;
constexpr size_t kEncryption1At = 0x25;
constexpr size_t kVersionAt = 0x39;
constexpr size_t kEncryption2At = 0x5C;

constexpr size_t kShortHeader = 0x58;  // levels 3 and 3.5: field array here
constexpr size_t kLongHeader = 0x78;   // levels 4 and later
constexpr uint32_t kEncryptionMarker = 0xFF00FF00;
constexpr uint32_t kBlockHeader = 6;

bool isDataTable(uint32_t fileType) { return fileType == 0 || fileType == 2; }

// The record width of a field of type `type` with size byte `size`; 0
// when the type is unknown or the size impossible for it.
uint32_t fieldWidth(uint32_t type, uint32_t size) {
  switch (type) {
    case kParadoxAlpha:
    case kParadoxBytes:
      return size;  // 0 stays impossible
    case kParadoxShort:
      return size == 2 ? 2 : 0;
    case kParadoxDate:
    case kParadoxLong:
    case kParadoxTime:
    case kParadoxAutoIncrement:
      return size == 4 ? 4 : 0;
    case kParadoxMoney:
    case kParadoxNumber:
    case kParadoxTimestamp:
      return size == 8 ? 8 : 0;
    case kParadoxLogical:
      return size == 1 ? 1 : 0;
    case kParadoxBcd:
      return size <= 32 ? 17 : 0;
    case kParadoxMemo:
    case kParadoxBinary:
    case kParadoxFormattedMemo:
    case kParadoxOle:
    case kParadoxGraphic:
      return size >= 10 ? size : 0;
    default:
      return 0;
  }
}

// Password-protected tables scramble every data block; refuse them before
// any block is read.
bool isEncrypted(std::string_view file, uint32_t version) {
  const uint32_t first = u32At(file, kEncryption1At);
  if (version <= 4) return first != 0;
  if (first != 0 && first != kEncryptionMarker) return true;
  return u32At(file, kEncryption2At) != 0;
}

// The field types and widths from the field array at `at`; false when a
// type is unknown, a size impossible, or the widths do not add up to
// `recordSize`.
bool readFieldArray(std::string_view file, size_t at, uint32_t numFields, uint32_t recordSize,
                    std::vector<ParadoxField>& fields) {
  uint32_t offset = 0;
  for (uint32_t i = 0; i < numFields; ++i) {
    const uint32_t type = byteAt(file, at + 2 * i);
    const uint32_t size = byteAt(file, at + 2 * i + 1);
    const uint32_t width = fieldWidth(type, size);
    if (width == 0) return false;
    fields.push_back({Text(), static_cast<uint8_t>(type), static_cast<uint8_t>(size), width, offset});
    offset += width;
  }
  return offset == recordSize;
}

// Fills in the field names, NUL-terminated one after another from `at`;
// false when one is not terminated before `end`.
bool readFieldNames(std::string_view file, size_t at, size_t end, std::vector<ParadoxField>& fields) {
  for (ParadoxField& field : fields) {
    const void* nul = at < end ? std::memchr(file.data() + at, 0, end - at) : nullptr;
    if (nul == nullptr) return false;
    const size_t length = static_cast<const char*>(nul) - (file.data() + at);
    field.name.assign(file.data() + at, length);
    at += length + 1;
  }
  return true;
}

}  // namespace

std::optional<ParadoxHeader> readParadoxHeader(std::string_view file) {
  if (file.size() < kShortHeader) return std::nullopt;
  const uint32_t version = byteAt(file, kVersionAt);
  if (version < 3 || version > 12) return std::nullopt;
  const size_t fieldArrayAt = version >= 5 ? kLongHeader : kShortHeader;
  if (file.size() < fieldArrayAt) return std::nullopt;
  if (!isDataTable(byteAt(file, kFileTypeAt))) return std::nullopt;

  ParadoxHeader header;
  const uint32_t maxTableSize = byteAt(file, kMaxTableSizeAt);
  if (maxTableSize < 1 || maxTableSize > 32) return std::nullopt;
  header.blockSize = maxTableSize * 1024;
  header.recordSize = u16At(file, kRecordSizeAt);
  if (header.recordSize < 1 || header.recordSize > header.blockSize - kBlockHeader) return std::nullopt;
  header.headerSize = u16At(file, kHeaderSizeAt);
  if (header.headerSize < fieldArrayAt || header.headerSize > file.size()) return std::nullopt;
  const int32_t numFields = s16At(file, kNumFieldsAt);
  if (numFields < 1 || numFields > 255) return std::nullopt;

  const size_t tableNameLength = version == 12 ? 261 : 79;
  const size_t namesAt = fieldArrayAt + 6 * static_cast<size_t>(numFields) + 4 + tableNameLength;
  if (namesAt > header.headerSize) return std::nullopt;
  if (!readFieldArray(file, fieldArrayAt, numFields, header.recordSize, header.fields))
    return std::nullopt;
  if (!readFieldNames(file, namesAt, header.headerSize, header.fields)) return std::nullopt;
  if (isEncrypted(file, version)) return std::nullopt;

  header.numRecords = u32At(file, kNumRecordsAt);
  header.firstBlock = u16At(file, kFirstBlockAt);
  return header;
}
