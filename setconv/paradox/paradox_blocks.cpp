// Walks the block chain of a Paradox table, checking every link and every
// block's record area before it is used.
#include "setconv/paradox/paradox_blocks.h"

#include <algorithm>

#include "setconv/paradox/paradox_bytes.h"

namespace {

constexpr uint32_t kBlockHeader = 6;
constexpr size_t kNextAt = 0;
constexpr size_t kAddDataSizeAt = 4;
constexpr uint64_t kMaxBlockNumber = 0xFFFF;

// Records held by the block at `blockAt`: the offset of its last record
// (negative when empty) divided by the record size, plus one. Nothing
// when that offset is not a whole number of records, or the records run
// past the block or past the end of the file. The file may end inside
// its last block after the records (Paradox itself writes such tables);
// only the block header and the records must be in it.
std::optional<uint32_t> recordsInBlock(std::string_view file, uint64_t blockAt,
                                       const ParadoxHeader& header) {
  if (blockAt + kBlockHeader > file.size()) return std::nullopt;
  const int32_t lastRecordAt = s16At(file, blockAt + kAddDataSizeAt);
  if (lastRecordAt < 0) return 0;
  if (lastRecordAt % header.recordSize != 0) return std::nullopt;
  const uint32_t count = lastRecordAt / header.recordSize + 1;
  const uint64_t recordBytes = static_cast<uint64_t>(count) * header.recordSize;
  if (recordBytes > header.blockSize - kBlockHeader) return std::nullopt;
  if (blockAt + kBlockHeader + recordBytes > file.size()) return std::nullopt;
  return count;
}

}  // namespace

std::optional<std::vector<uint64_t>> readRecordOffsets(std::string_view file,
                                                       const ParadoxHeader& header) {
  // Blocks that begin inside the file, the last one possibly cut short;
  // a link holds a 16-bit block number, so no more than 65535 of them.
  const uint64_t blocksInFile = std::min<uint64_t>(
      (file.size() - header.headerSize + header.blockSize - 1) / header.blockSize, kMaxBlockNumber);
  std::vector<bool> visited(blocksInFile + 1, false);
  std::vector<uint64_t> offsets;
  // No more than the file can hold, whatever the header claims.
  offsets.reserve(std::min<uint64_t>(header.numRecords,
                                     (file.size() - header.headerSize) / header.recordSize));
  for (uint64_t block = header.firstBlock; block != 0;) {
    if (block > blocksInFile || visited[block]) return std::nullopt;
    visited[block] = true;
    const uint64_t blockAt = header.headerSize + (block - 1) * header.blockSize;
    const std::optional<uint32_t> count = recordsInBlock(file, blockAt, header);
    if (!count) return std::nullopt;
    // More records than the header states: the counts disagree already.
    if (offsets.size() + *count > header.numRecords) return std::nullopt;
    for (uint32_t i = 0; i < *count; ++i)
      offsets.push_back(blockAt + kBlockHeader + static_cast<uint64_t>(i) * header.recordSize);
    block = u16At(file, blockAt + kNextAt);
  }
  if (offsets.size() != header.numRecords) return std::nullopt;
  return offsets;
}
