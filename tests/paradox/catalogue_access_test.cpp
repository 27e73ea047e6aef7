// The provider-shaped operations: connection strings, opening the table
// file, record count, forward moves and fields read by name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "setconv/catalogue_access.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

// Drives the connection and record set operations against table files in a temporary server
// directory, where drive D: is the folder D under the server root. The order is openConnection,
// attachRecordSet, openTable, then moves and reads; OpenTable does the first two steps and leaves
// openTable to the test. Failures are expected as plain results: false, a count of -1 or an empty
// text.
constexpr char kConnection[] =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Mirserver\\Mud2\\DB;"
    "Extended Properties=Paradox 5.x;";

struct ConnectionCase {
  const char* connectionString;
  bool opens;
};

void PrintTo(const ConnectionCase& c, std::ostream* out) { *out << '"' << c.connectionString << '"'; }

// The key matches in either case, spaces around key and value are dropped, and a trailing
// backslash or semicolon changes nothing. Provider may be absent, but Data Source must name an
// existing directory.
const ConnectionCase kConnectionCases[] = {
    {kConnection, true},
    {"provider=Microsoft.Jet.OLEDB.4.0;DATA SOURCE=D:\\Mirserver\\Mud2\\DB", true},
    {" Data Source = D:\\Mirserver\\Mud2\\DB\\ ;", true},
    {"Data Source=d:\\MIRSERVER\\mud2\\db;", true},
    {"Provider=Microsoft.Jet.OLEDB.4.0;Extended Properties=Paradox 5.x;", false},
    {"Data Source=;", false},
    {"Data Source=D:\\Mirserver\\Mud2\\NoSuchDir;", false},
    {"", false},
};

class ConnectionTest : public testing::TestWithParam<ConnectionCase> {};

TEST_P(ConnectionTest, OpensOnAReachableDataSourceOnly) {
  TempServer server;
  makeItemDatabaseDir(server);
  CatalogueConnection connection;
  EXPECT_EQ(openConnection(connection, GetParam().connectionString), GetParam().opens);
  EXPECT_EQ(connection.isOpen, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Strings, ConnectionTest, testing::ValuesIn(kConnectionCases));

// A record set on a table of three items in a fresh database directory.
struct OpenTable {
  // Members are destroyed in reverse order, so the record set goes before the connection it is
  // attached to, and the server directory goes last.
  TempServer server;
  CatalogueConnection connection;
  CatalogueRecordSet recordSet;

  explicit OpenTable(const std::string& fileName) {
    const std::string db = makeItemDatabaseDir(server);
    writeItemTable(db + "/" + fileName, {{"a", 5}, {"b", -7}, {std::nullopt, std::nullopt}});
    openConnection(connection, kConnection);
    attachRecordSet(recordSet, connection);
  }
};

TEST(RecordSet, WalksForwardAndReadsByName) {
  OpenTable t("StdItems.DB");
  ASSERT_TRUE(openTable(t.recordSet, "StdItems.DB"));
  moveFirst(t.recordSet);
  ASSERT_EQ(recordCount(t.recordSet), 3);
  const int32_t name = fieldNumber(t.recordSet, "Name");
  const int32_t mode = fieldNumber(t.recordSet, "stdmode");
  const char* const expected[][2] = {{"a", "5"}, {"b", "-7"}, {"", ""}};
  for (const auto& record : expected) {
    EXPECT_EQ(fieldText(t.recordSet, name), record[0]);
    EXPECT_EQ(fieldText(t.recordSet, mode), record[1]);
    moveNext(t.recordSet);
  }
  // The third moveNext has left the last record. Fields read as empty there, a further move stays
  // there, and moveFirst returns to "a".
  EXPECT_EQ(fieldText(t.recordSet, name), "") << "past the last record";
  moveNext(t.recordSet);
  EXPECT_EQ(fieldText(t.recordSet, mode), "");
  moveFirst(t.recordSet);
  EXPECT_EQ(fieldText(t.recordSet, name), "a");
  // An unknown name gives -1, which fieldText accepts and reads as empty, so a failed lookup can
  // be passed on unchecked.
  EXPECT_EQ(fieldNumber(t.recordSet, "Weight"), -1);
  EXPECT_EQ(fieldText(t.recordSet, -1), "");
}

TEST(RecordSet, FindsTheTableFileWithoutRegardToCase) {
  OpenTable t("stditems.db");
  EXPECT_TRUE(openTable(t.recordSet, "StdItems.DB"));
  EXPECT_EQ(recordCount(t.recordSet), 3);
}

TEST(RecordSet, CountIsMinusOneWhenNothingOpens) {
  OpenTable t("StdItems.DB");
  EXPECT_FALSE(openTable(t.recordSet, "Missing.DB"));
  EXPECT_EQ(recordCount(t.recordSet), -1);
  EXPECT_EQ(fieldText(t.recordSet, 0), "");

  // The file is still in the directory, so this failure comes from the connection's state, which
  // openTable must look at after attaching.
  closeConnection(t.connection);
  EXPECT_FALSE(openTable(t.recordSet, "StdItems.DB")) << "connection closed";
  EXPECT_EQ(recordCount(t.recordSet), -1);

  // Moves on a set without a connection must do nothing, and the count stays -1.
  CatalogueRecordSet unattached;
  EXPECT_FALSE(openTable(unattached, "StdItems.DB"));
  moveFirst(unattached);
  moveNext(unattached);
  EXPECT_EQ(recordCount(unattached), -1);
}

TEST(RecordSet, DirectoryNamedAsTableDoesNotOpen) {
  OpenTable t("StdItems.DB");
  std::filesystem::create_directory(t.server.root + "/D/Mirserver/Mud2/DB/Sub.DB");
  EXPECT_FALSE(openTable(t.recordSet, "Sub.DB"));
  EXPECT_EQ(recordCount(t.recordSet), -1);
}

// Only a regular file is a table: opening a named pipe must not wait for
// a writer, and a device is not read.
TEST(RecordSet, NamedPipeOrDeviceAsTableDoesNotOpen) {
  OpenTable t("StdItems.DB");
  const std::string db = t.server.root + "/D/Mirserver/Mud2/DB";
  ASSERT_EQ(mkfifo((db + "/Pipe.DB").c_str(), 0644), 0);
  // The check must follow the link: /dev/zero has no end, so reading it whole would never finish.
  std::filesystem::create_symlink("/dev/zero", db + "/Zero.DB");
  for (const char* name : {"Pipe.DB", "Zero.DB"}) {
    EXPECT_FALSE(openTable(t.recordSet, name)) << name;
    EXPECT_EQ(recordCount(t.recordSet), -1) << name;
  }
  // A refused open leaves the record set usable for the next one.
  EXPECT_TRUE(openTable(t.recordSet, "StdItems.DB"));
}

}  // namespace
