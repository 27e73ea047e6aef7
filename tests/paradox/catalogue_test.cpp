// The item catalogue: the equipment modes and readCatalogue over item
// tables in a database directory reached as drive D:.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "setconv/catalogue.h"
#include "tests/paradox/table_files.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

// The 47 equipment modes as the item kinds are listed for the picker.
const std::set<int32_t> kEquipmentModes = {
    5,  6,  10, 11, 12, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 28, 30, 53, 62, 63, 64, 65, 66, 67,
    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 87, 88, 89, 90, 93};

TEST(EquipmentModes, ExactlyTheFortySevenFromMinusOneTo100) {
  // A mode listed twice would collapse silently in the set; the size check catches that.
  ASSERT_EQ(kEquipmentModes.size(), 47u);
  // Comparing both answers finds a mode that is wrongly accepted as well as one that is missing.
  for (int32_t mode = -1; mode <= 100; ++mode)
    EXPECT_EQ(isEquipmentMode(mode), kEquipmentModes.count(mode) == 1) << "StdMode " << mode;
  EXPECT_FALSE(isEquipmentMode(INT32_MIN));
  EXPECT_FALSE(isEquipmentMode(INT32_MAX));
}

}  // namespace

// Names the StdMode field type in test names.
void PrintTo(StdModeType type, std::ostream* out) { *out << (type == StdModeType::Short ? "short" : "long"); }

namespace {

// The parameter is the stored type of StdMode; the catalogue must come out the same for both.
class CatalogueTest : public testing::TestWithParam<StdModeType> {};

TEST_P(CatalogueTest, YieldsEquipmentNamesInTableOrder) {
  TempServer server;
  const std::string db = makeItemDatabaseDir(server);
  std::vector<ItemRow> rows;
  TextList expected;
  // Each name carries its mode, so a mismatch shows which one went wrong: "5 mode" is expected, "7
  // mode" is not.
  for (int32_t mode = -1; mode <= 100; ++mode) {
    const std::string name = std::to_string(mode) + " mode";
    rows.push_back({name, mode});
    if (kEquipmentModes.count(mode)) expected.push_back(name);
  }
  // Duplicates stay, an empty name is yielded, a blank mode counts as 0.
  rows.push_back({"\xCD\xC0\xC1\xFA", 5});
  rows.push_back({"\xCD\xC0\xC1\xFA", 93});
  rows.push_back({std::nullopt, 90});
  rows.push_back({"blank mode", std::nullopt});
  // Mode 0 is not an equipment mode, so the "blank mode" row adds nothing here, while the row
  // without a name adds the empty string.
  expected.insert(expected.end(), {"\xCD\xC0\xC1\xFA", "\xCD\xC0\xC1\xFA", ""});
  writeItemTable(db + "/StdItems.DB", rows, 7, 1, GetParam());
  // readCatalogue takes no path and reaches the table through drive D:, so the server has to be
  // alive during the call.
  EXPECT_EQ(readCatalogue(), expected);
}

INSTANTIATE_TEST_SUITE_P(ModeTypes, CatalogueTest,
                         testing::Values(StdModeType::Short, StdModeType::Long));

TEST(Catalogue, EmptyTableGivesNothing) {
  TempServer server;
  writeItemTable(makeItemDatabaseDir(server) + "/StdItems.DB", {});
  EXPECT_TRUE(readCatalogue().empty());
}

TEST(Catalogue, UnreachableDatabaseGivesNothing) {
  TempServer server;
  const std::string db = makeItemDatabaseDir(server);
  writeItemTable(db + "/StdItems.DB", {{"a", 5}});
  // This read shows that the table is good, so the empty result below comes from the renamed
  // directory. It also shows that names from an earlier read are not kept.
  ASSERT_EQ(readCatalogue().size(), 1u);
  std::filesystem::rename(server.root + "/D/Mirserver", server.root + "/D/Elsewhere");
  EXPECT_TRUE(readCatalogue().empty());
}

TEST(Catalogue, MissingTableGivesNothing) {
  TempServer server;
  writeItemTable(makeItemDatabaseDir(server) + "/Other.DB", {{"a", 5}});
  EXPECT_TRUE(readCatalogue().empty());
}

TEST(Catalogue, DamagedTableGivesNothing) {
  TempServer server;
  const std::string db = makeItemDatabaseDir(server);
  // Each sample replaces StdItems.DB in turn. The result is empty as a whole, without names from
  // blocks that come before the damage.
  for (const char* damaged : {"corrupt/cycle.DB", "items_v7_enc.DB", "corrupt/truncated_mid_block.DB"}) {
    writeBytes(db + "/StdItems.DB", fixtureBytes(damaged));
    EXPECT_TRUE(readCatalogue().empty()) << damaged;
  }
}

}  // namespace
