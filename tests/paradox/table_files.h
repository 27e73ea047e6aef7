// Helpers of the catalogue tests: fixture files, patches to their control
// fields, and tables read back whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "setconv/paradox/paradox_table.h"

// The bytes of fixture `name` (relative to tests/paradox/fixtures).
ByteBuffer fixtureBytes(const std::string& name);

// The lines of a fixture text file, split at "\n" (no trailing empty line).
std::vector<std::string> fixtureLines(const std::string& name);

// The cells of `line`, split at TAB; empty cells kept.
std::vector<std::string> cellsOf(const std::string& line);

// Puts the little-endian u16 / u32 `value` at `at` of `file`, to patch a
// header or block control field.
void putU16(ByteBuffer& file, size_t at, uint32_t value);
void putU32(ByteBuffer& file, size_t at, uint32_t value);

// Every record of `table` as texts of all its fields.
std::vector<std::vector<Text>> allRecords(const ParadoxTable& table);
