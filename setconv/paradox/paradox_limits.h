// The largest item table the reader takes. A server's StdItems.DB holds
// about 20,000 records of a hundred-odd bytes, a few MB in all; these
// limits are many times that, and a table beyond either is refused before
// its blocks are read. They bound what a crafted table can make the
// reader and the catalogue hold in memory: the file's bytes, one offset
// per record, and one name per record.
#pragma once

#include <cstdint>

// Bytes in the table file: 64 MiB.
constexpr uint64_t kMaxTableFileBytes = uint64_t{64} << 20;

// Records in the table, as its header states them: one million.
constexpr uint32_t kMaxTableRecords = 1'000'000;
