// The catalogue connection and record set: the database provider's
// operations that the item catalogue calls, over the project's own Paradox
// reader. A connection names a database directory; a record set opened on
// it holds one whole table and a position that moves forward only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/text/text.h"
#include "setconv/paradox/paradox_file.h"
#include "setconv/paradox/paradox_table.h"

struct CatalogueConnection {
  bool isOpen = false;
  Text directory;  // the Data Source, a Windows path
};

struct CatalogueRecordSet {
  const CatalogueConnection* connection = nullptr;
  std::optional<ParadoxTable> table;  // set while the record set is open
  size_t position = 0;                // current record; past the last = end
  TableFileProblem problem = TableFileProblem::None;  // why openTable opened none
};

// Opens `connection` on the database directory that the connection
// string's Data Source names ("key=value" pairs separated by ";", keys
// without regard to ASCII case). An open connection is closed first.
// False, and the connection closed, when there is no Data Source or it
// names no reachable directory.
//   openConnection(c, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Mirserver\\Mud2\\DB;")
bool openConnection(CatalogueConnection& connection, std::string_view connectionString);

// Closes `connection`; record sets attached to it can open no table.
void closeConnection(CatalogueConnection& connection);

// Attaches `recordSet` to `connection` (closing any table it held).
void attachRecordSet(CatalogueRecordSet& recordSet, const CatalogueConnection& connection);

// Opens the table file `tableName` of the attached connection's directory
// (the name found without regard to letter case) as a whole table, the
// position on its first record. False, and the record set closed, when no
// open connection is attached or the table can not be read, is damaged,
// or is larger than any item table (see readParadoxTableFile); its
// `problem` then says which (Missing without an open connection).
//   openTable(recordSet, "StdItems.DB")
bool openTable(CatalogueRecordSet& recordSet, std::string_view tableName);

// Moves to the first record; nothing happens on a closed record set.
void moveFirst(CatalogueRecordSet& recordSet);

// Moves to the next record, or stays past the last one.
void moveNext(CatalogueRecordSet& recordSet);

// The number of records of the open table; -1 when none is open.
int32_t recordCount(const CatalogueRecordSet& recordSet);

// The number of the open table's field called `name` (ASCII case
// ignored), to be looked up once per table; -1 when there is none or no
// table is open.
//   fieldNumber(recordSet, "StdMode")
int32_t fieldNumber(const CatalogueRecordSet& recordSet, std::string_view name);

// Field `field` of the current record as text (see paradoxFieldText); the
// empty text past the last record, for field -1, or when no table is open.
//   fieldText(recordSet, fieldNumber(recordSet, "Name")) == "屠龙"
Text fieldText(const CatalogueRecordSet& recordSet, int32_t field);
