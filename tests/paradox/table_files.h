// Helpers of the catalogue tests: fixture files and pxlib-written tables
// read back whole.
#pragma once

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

// Every record of `table` as texts of all its fields.
std::vector<std::vector<Text>> allRecords(const ParadoxTable& table);
