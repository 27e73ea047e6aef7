// The block chain of a Paradox table: where each record lies, in table
// order (the chain's order, not the order of the blocks on disk).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "setconv/paradox/paradox_header.h"

// The file offsets of the records of `file`, in table order: from the
// header's first block along each block's next link, inside a block in
// stored order. Nothing when the chain is damaged: a block number outside
// the file, a block visited twice (a cycle), a record area that does not
// fit its block or lies partly beyond the end of the file (a truncated
// file), or a record total that differs from the header's record count.
// A file that ends inside its last block, after that block's records, is
// whole. Takes time proportional to the
// number of blocks in the file.
//   readRecordOffsets(file, *readParadoxHeader(file)).value().size()
std::optional<std::vector<uint64_t>> readRecordOffsets(std::string_view file,
                                                       const ParadoxHeader& header);
