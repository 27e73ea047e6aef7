// The provider-shaped catalogue operations: connection string parsing,
// reaching the database directory through the host path mapping, opening
// the table file (paradox_file.h), and a forward-only record position.
#include "setconv/catalogue_access.h"

#include <utility>

#include "common/files/host_paths.h"
#include "common/text/gbk_chars.h"
#include "setconv/paradox/paradox_file.h"

namespace {

std::string_view trimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of spaces only has no first character to keep and gives an empty view. Otherwise " DB "
  // has its first at 1 and its last at 2, so 2 - 1 + 1 = 2 characters stay.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The value of `key` among the "key=value" pairs of `connectionString`;
// nothing when the key is absent.
std::optional<Text> connectionValue(std::string_view connectionString, std::string_view key) {
  // The first pair with a matching key wins. A piece without "=" is skipped, and the split is at
  // the first "=", so a later one stays part of the value.
  for (std::string_view pair : splitAtViews(connectionString, ";")) {
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    if (sameNameIgnoringCase(trimSpaces(pair.substr(0, equals)), key))
      return Text(trimSpaces(pair.substr(equals + 1)));
  }
  return std::nullopt;
}

// `directory` + "\" + `name`, with one backslash between them.
Text windowsPathIn(const Text& directory, std::string_view name) {
  Text path = directory;
  // "D:\DB" gains a backslash and "D:\DB\" does not; an empty directory gives the bare name.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path.append(name);
}

}  // namespace

bool openConnection(CatalogueConnection& connection, std::string_view connectionString) {
  // Closing first means every false return below leaves the connection closed with no old
  // directory. The new directory is stored only once it is known to exist.
  closeConnection(connection);
  std::optional<Text> directory = connectionValue(connectionString, "Data Source");
  if (!directory || directory->empty() || !isDirectoryPath(*directory)) return false;
  connection.directory = std::move(*directory);
  connection.isOpen = true;
  return true;
}

void closeConnection(CatalogueConnection& connection) {
  // Attached record sets see this flag through their pointer at the next openTable; a table
  // already loaded stays readable.
  connection.isOpen = false;
  connection.directory.clear();
}

void attachRecordSet(CatalogueRecordSet& recordSet, const CatalogueConnection& connection) {
  recordSet.table.reset();
  recordSet.position = 0;
  // Only the address is kept, so the connection must outlive its use by openTable.
  recordSet.connection = &connection;
}

bool openTable(CatalogueRecordSet& recordSet, std::string_view tableName) {
  recordSet.table.reset();
  recordSet.position = 0;
  // Set before the connection check, so the early return reports Missing; after that, the reader
  // sets the outcome.
  recordSet.problem = TableFileProblem::Missing;
  if (recordSet.connection == nullptr || !recordSet.connection->isOpen) return false;
  recordSet.table = readParadoxTableFile(windowsPathIn(recordSet.connection->directory, tableName),
                                         &recordSet.problem);
  return recordSet.table.has_value();
}

void moveFirst(CatalogueRecordSet& recordSet) { recordSet.position = 0; }

void moveNext(CatalogueRecordSet& recordSet) {
  // The position stops at the record count: with 3 records it goes 0, 1, 2, 3 and stays at 3, the
  // end.
  if (recordSet.table && recordSet.position < recordSet.table->records.size()) ++recordSet.position;
}

int32_t recordCount(const CatalogueRecordSet& recordSet) {
  // Tells a closed record set from an open table with 0 records; a loop counting up from 0 runs
  // for neither.
  if (!recordSet.table) return -1;
  return static_cast<int32_t>(recordSet.table->records.size());
}

int32_t fieldNumber(const CatalogueRecordSet& recordSet, std::string_view name) {
  return recordSet.table ? paradoxFieldNumber(*recordSet.table, name) : -1;
}

Text fieldText(const CatalogueRecordSet& recordSet, int32_t field) {
  return recordSet.table ? paradoxRecordText(*recordSet.table, recordSet.position, field) : Text();
}
