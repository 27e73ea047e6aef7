// Header and block values that no readable table has, each patched into a
// sound level-5 sample: the reader refuses the table instead of reading
// from wrong places.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "setconv/paradox/paradox_table.h"
#include "tests/paradox/table_files.h"

namespace {

// Each case loads its own copy of the sample table, checks that it parses, applies one patch and
// expects parseParadoxTable to refuse the result. As the unpatched copy parses, the refusal can
// only come from the patch. The last test covers the neighbouring valid state, a table with
// neither records nor a first block.
struct Damage {
  const char* what;
  std::function<void(ByteBuffer&)> apply;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

// items_v5.DB: header 0x800 bytes, 1 KB blocks, fields Name A14, StdMode
// S, Price N (record size 24), field array at 0x78.
const Damage kDamages[] = {
    {"shorter than the fixed header", [](ByteBuffer& f) { f.resize(0x50); }},
    {"shorter than its header size", [](ByteBuffer& f) { f.resize(0x700); }},
    {"a primary index, not a table", [](ByteBuffer& f) { f[0x04] = 1; }},
    {"level below 3", [](ByteBuffer& f) { f[0x39] = 2; }},
    {"level above 7", [](ByteBuffer& f) { f[0x39] = 13; }},
    {"block size 0", [](ByteBuffer& f) { f[0x05] = 0; }},
    {"block size 33 KB", [](ByteBuffer& f) { f[0x05] = 33; }},
    {"record larger than a block", [](ByteBuffer& f) { putU16(f, 0x00, 1024 - 5); }},
    {"record size not the sum of widths", [](ByteBuffer& f) { putU16(f, 0x00, 25); }},
    {"header size below the field array", [](ByteBuffer& f) { putU16(f, 0x02, 0x40); }},
    {"no fields", [](ByteBuffer& f) { putU16(f, 0x21, 0); }},
    {"negative field count", [](ByteBuffer& f) { putU16(f, 0x21, 0xFFFF); }},
    {"unknown field type", [](ByteBuffer& f) { f[0x78] = 0x07; }},
    {"short field of width 4", [](ByteBuffer& f) { f[0x7B] = 4; }},
    {"alpha field of width 0", [](ByteBuffer& f) { f[0x79] = 0; }},
    {"password at the level-4 place", [](ByteBuffer& f) { putU32(f, 0x25, 0x12345678); }},
    {"password key set", [](ByteBuffer& f) { putU32(f, 0x5C, 0x0000ABCD); }},
    {"first block beyond the file", [](ByteBuffer& f) { putU16(f, 0x0E, 6); }},
    {"record area not whole records", [](ByteBuffer& f) { putU16(f, 0x800 + 4, 25); }},
    {"more records than the header says", [](ByteBuffer& f) { putU32(f, 0x06, 199); }},
    {"fewer records than the header says", [](ByteBuffer& f) { putU32(f, 0x06, 201); }},
    {"records but no first block", [](ByteBuffer& f) { putU16(f, 0x0E, 0); }},
};

class DamagedHeaderTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedHeaderTest, TableIsRefused) {
  ByteBuffer file = fixtureBytes("items_v5.DB");
  ASSERT_TRUE(parseParadoxTable(file).has_value());
  // The patch works in place and may also shorten the file. The sample holds 200 records, so a
  // header count of 199 and one of 201 are both refused: the count must match exactly.
  GetParam().apply(file);
  EXPECT_FALSE(parseParadoxTable(file).has_value()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedHeaderTest, testing::ValuesIn(kDamages));

TEST(EmptyTable, NoBlockGivesNoRecords) {
  ByteBuffer file = fixtureBytes("items_v5.DB");
  // The record count and the first block number have to be cleared together. Clearing the block
  // number alone is the last damage case above, and it is refused.
  putU32(file, 0x06, 0);
  putU16(file, 0x0E, 0);
  const std::optional<ParadoxTable> table = parseParadoxTable(file);
  // An empty table is a value without records, distinct from the nullopt of a refused one. The old
  // blocks are still in the file, but the header no longer leads to them.
  ASSERT_TRUE(table.has_value());
  EXPECT_TRUE(table->records.empty());
}

}  // namespace
