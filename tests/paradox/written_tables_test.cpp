// Tables written by pxlib, an independent Paradox writer, at both levels
// it writes and several block sizes: the reader delivers exactly the
// names and modes written, in the order written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setconv/paradox/paradox_table.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

struct WrittenCase {
  int level;
  int blockSizeKB;
  StdModeType type;
  int rowCount;
};

void PrintTo(const WrittenCase& c, std::ostream* out) {
  *out << "level " << c.level << ", " << c.blockSizeKB << " KB blocks, "
       << (c.type == StdModeType::Short ? "short" : "long") << " StdMode, " << c.rowCount << " rows";
}

// Row `i` of a test table: GBK and ASCII names of varied length, some
// blank, a full-width one; modes spread over negative and positive values
// up to the type's limits, some blank.
ItemRow rowNumber(int i, StdModeType type) {
  static const char* const kNames[] = {
      "\xCD\xC0\xC1\xFA",                          // 屠龙
      "\xB2\xC3\xBE\xF6\xD6\xAE\xD5\xC8",          // 裁决之杖
      "Sword",
      "123456789012345678901234567890",            // the full 30 bytes
      "\xCA\xA5\xD5\xBD\xBD\xE4\xD6\xB8 II",        // 圣战戒指 II
  };
  const int32_t limit = type == StdModeType::Short ? 32767 : 2147483647;
  ItemRow row;
  if (i % 7 != 3) row.name = kNames[i % 5] + (i % 5 == 3 ? std::string() : std::to_string(i));
  if (row.name && row.name->size() > 30) row.name->resize(30);
  if (i % 11 == 5) return row;
  if (i % 13 == 0) row.stdMode = i % 2 ? limit : -limit;
  else row.stdMode = (i * 37) % 200 - 100;
  return row;
}

class WrittenTableTest : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenTableTest, ReadsBackWhatWasWritten) {
  const WrittenCase& c = GetParam();
  TempServer server;
  const std::string path = server.root + "/StdItems.DB";
  std::vector<ItemRow> rows;
  for (int i = 0; i < c.rowCount; ++i) rows.push_back(rowNumber(i, c.type));
  writeItemTable(path, rows, c.level, c.blockSizeKB, c.type);

  const std::optional<ParadoxTable> table = parseParadoxTable(readBytes(path));
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->records.size(), rows.size());
  const int32_t name = paradoxFieldNumber(*table, "name");
  const int32_t mode = paradoxFieldNumber(*table, "STDMODE");
  ASSERT_GE(name, 0);
  ASSERT_GE(mode, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(paradoxRecordText(*table, i, name), rows[i].name.value_or("")) << "record " << i;
    EXPECT_EQ(paradoxRecordText(*table, i, mode),
              rows[i].stdMode ? std::to_string(*rows[i].stdMode) : "")
        << "record " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndBlockSizes, WrittenTableTest,
    testing::Values(WrittenCase{5, 1, StdModeType::Short, 1500},
                    WrittenCase{5, 2, StdModeType::Long, 700},
                    WrittenCase{5, 4, StdModeType::Short, 1},
                    WrittenCase{7, 3, StdModeType::Long, 900},
                    WrittenCase{7, 16, StdModeType::Short, 2000},
                    WrittenCase{7, 32, StdModeType::Long, 1600},
                    WrittenCase{7, 2, StdModeType::Short, 0}));

}  // namespace
