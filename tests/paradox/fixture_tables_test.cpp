// Committed sample tables: the same 200 items at every file level and in
// re-linked block chains, a table of many field types, and damaged or
// password-protected tables that must be refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "setconv/paradox/paradox_table.h"
#include "tests/paradox/table_files.h"

namespace {

// Number cells compare by value: the sample texts spell some doubles in
// exponent form ("8.0015537e+08").
void expectSameNumber(const std::string& actual, const std::string& expected, size_t line) {
  if (expected.empty()) {
    EXPECT_EQ(actual, "") << "line " << line;
  } else {
    EXPECT_EQ(std::strtod(actual.c_str(), nullptr), std::strtod(expected.c_str(), nullptr))
        << "line " << line << ": " << actual << " vs " << expected;
  }
}

class ItemFixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(ItemFixtureTest, DeliversTheItemsInTableOrder) {
  const std::optional<ParadoxTable> table = parseParadoxTable(fixtureBytes(GetParam()));
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->fields.size(), 3u);
  EXPECT_EQ(table->fields[0].name, "Name");
  EXPECT_EQ(table->fields[1].name, "StdMode");
  EXPECT_EQ(table->fields[2].name, "Price");
  const std::vector<std::string> lines = fixtureLines("items.txt");
  const auto records = allRecords(*table);
  ASSERT_EQ(records.size(), lines.size() - 1);
  for (size_t i = 0; i < records.size(); ++i) {
    const std::vector<std::string> cells = cellsOf(lines[i + 1]);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(records[i][0], cells[0]) << "line " << i + 2;
    EXPECT_EQ(records[i][1], cells[1]) << "line " << i + 2;
    expectSameNumber(records[i][2], cells[2], i + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndChains, ItemFixtureTest,
                         testing::Values("items_v3.DB", "items_v35.DB", "items_v4.DB", "items_v5.DB",
                                         "items_v7.DB", "items_v5_relinked.DB",
                                         "items_v5_relinked_empty.DB", "items_v5_cut_tail.DB"));

// items_v5_cut_tail.DB: the same 200 records in three 2 KB blocks (85, 85
// and 30 records), the file ending 1 KB into the last block, whose records
// end 726 bytes into it. Paradox itself leaves tables so; a table is
// damaged only when a record lies beyond the end of the file.
struct CutCase {
  size_t intoLastBlock;  // bytes of the last block left in the file
  bool read;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.intoLastBlock << " bytes"; }

class CutLastBlockTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutLastBlockTest, IsReadWhenEveryRecordIsInTheFile) {
  constexpr size_t kLastBlockAt = 0x800 + 2 * 2048;
  ByteBuffer file = fixtureBytes("items_v5_cut_tail.DB");
  ASSERT_EQ(file.size(), kLastBlockAt + 1024);
  file.resize(kLastBlockAt + GetParam().intoLastBlock);
  const std::optional<ParadoxTable> table = parseParadoxTable(file);
  ASSERT_EQ(table.has_value(), GetParam().read);
  if (table) {
    ASSERT_EQ(table->records.size(), 200u);
    EXPECT_EQ(allRecords(*table).back()[0], cellsOf(fixtureLines("items.txt").back())[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutLastBlockTest,
                         testing::Values(CutCase{1024, true}, CutCase{726, true},
                                         CutCase{725, false}, CutCase{6, false},
                                         CutCase{3, false}, CutCase{0, false}));

class RefusedFixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(RefusedFixtureTest, IsRefusedAsAWhole) {
  const ByteBuffer bytes = fixtureBytes(GetParam());
  ASSERT_FALSE(bytes.empty());
  EXPECT_FALSE(parseParadoxTable(bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    DamagedOrProtected, RefusedFixtureTest,
    testing::Values("items_v7_enc.DB", "corrupt/add_data_size_too_big.DB", "corrupt/cycle.DB",
                    "corrupt/encrypted_flag.DB", "corrupt/field_names_unterminated.DB",
                    "corrupt/next_beyond_file.DB", "corrupt/num_fields_1000.DB",
                    "corrupt/num_records_mismatch.DB", "corrupt/record_size_0.DB",
                    "corrupt/self_loop.DB", "corrupt/truncated_mid_block.DB"));

// The sample text's escapes: \t \n \r \\ \xHH.
std::string unescape(const std::string& cell) {
  std::string out;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      out += cell[i];
      continue;
    }
    const char kind = cell[++i];
    if (kind == 't') out += '\t';
    else if (kind == 'n') out += '\n';
    else if (kind == 'r') out += '\r';
    else if (kind == 'x') {
      out += static_cast<char>(std::stoi(cell.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else out += kind;
  }
  return out;
}

TEST(MixedFixture, EveryFieldTypeReadsAsItsText) {
  const std::optional<ParadoxTable> table = parseParadoxTable(fixtureBytes("mixed_v7.DB"));
  ASSERT_TRUE(table.has_value());
  const std::vector<std::string> lines = fixtureLines("mixed_v7.txt");
  const auto records = allRecords(*table);
  ASSERT_EQ(records.size(), lines.size() - 1);
  for (size_t i = 0; i < records.size(); ++i) {
    const std::vector<std::string> cells = cellsOf(lines[i + 1]);
    ASSERT_EQ(cells.size(), table->fields.size()) << "line " << i + 2;
    for (size_t f = 0; f < cells.size(); ++f) {
      const std::string expected = unescape(cells[f]);
      switch (table->fields[f].type) {
        case kParadoxAlpha:
          EXPECT_EQ(records[i][f], expected.substr(0, expected.find('\0'))) << "line " << i + 2;
          break;
        case kParadoxMemo:
          EXPECT_EQ(records[i][f], "") << "memo values are not read";
          break;
        case kParadoxNumber:
        case kParadoxMoney:
          expectSameNumber(records[i][f], expected, i + 2);
          break;
        default:
          EXPECT_EQ(records[i][f], expected) << "line " << i + 2 << " field " << table->fields[f].name;
      }
    }
  }
}

}  // namespace
