// The item catalogue: the equipment modes and the one pass over the item
// table that lists the names of equipment items.
#include "setconv/catalogue.h"

#include "common/shell/run_account.h"
#include "setconv/catalogue_access.h"

namespace {

constexpr char kConnectionString[] =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Mirserver\\Mud2\\DB;"
    "Extended Properties=Paradox 5.x;";
constexpr char kItemTable[] = "StdItems.DB";

}  // namespace

bool isEquipmentMode(int32_t stdMode) {
  switch (stdMode) {
    case 5: case 6: case 10: case 11: case 12: case 15: case 16:
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26:
    case 28: case 30: case 53: case 93:
      return true;
    default:
      // Mode 83 falls in the gap between the two ranges, so it gives false.
      return (stdMode >= 62 && stdMode <= 82) || (stdMode >= 84 && stdMode <= 90);
  }
}

TextList readCatalogue(TableFileProblem* problem) {
  CatalogueConnection connection;
  CatalogueRecordSet recordSet;
  // The table lies outside the server directory, by default under the
  // home of whoever started the program: found and read with the rights
  // it was started with, also by a run that acts as the directory's
  // owner. It is read whole here; the rest works on what was read.
  withStartingRights([&] {
    openConnection(connection, kConnectionString);
    attachRecordSet(recordSet, connection);
    openTable(recordSet, kItemTable);
  });
  if (problem) *problem = recordSet.problem;
  moveFirst(recordSet);
  const int32_t count = recordCount(recordSet);
  const int32_t nameField = fieldNumber(recordSet, "Name");
  const int32_t modeField = fieldNumber(recordSet, "StdMode");
  TextList names;
  for (int32_t i = 0; i < count; ++i) {
    Text name = fieldText(recordSet, nameField);
    if (isEquipmentMode(parseLeadingInt(fieldText(recordSet, modeField)))) names.push_back(std::move(name));
    moveNext(recordSet);
  }
  return names;
}
