// Test-only writer of item tables: a Paradox table with the fields of the
// server's StdItems.DB that the catalogue reads, written by Debian's pxlib
// (an independent Paradox implementation), so that the reader is checked
// against tables it did not write itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One record. An absent member is left blank (all zero bytes).
struct ItemRow {
  std::optional<std::string> name;  // GBK bytes, at most 30, no zero byte
  std::optional<int32_t> stdMode;
};

// The Paradox type of the StdMode field: short (S) or long integer (I).
enum class StdModeType { Short, Long };

// Writes `rows` in order as a new table at the host path `hostFile`
// (replacing any file there), at file level 5 or 7 with blocks of
// `blockSizeKB` (1 to 32) KB. Fields, in this order: Idx (I, the row's
// 1-based number), Name (A30), StdMode (S or I by `type`), Price (N, the
// row's number times 1.5). Throws std::runtime_error when pxlib reports an
// error or the arguments are out of range (a short StdMode beyond
// -32767..32767, a name longer than 30 bytes).
//   writeItemTable(db + "/StdItems.DB", {{"屠龙", 5}, {std::nullopt, 83}});
void writeItemTable(const std::string& hostFile, const std::vector<ItemRow>& rows,
                    int level = 5, int blockSizeKB = 2,
                    StdModeType type = StdModeType::Short);
