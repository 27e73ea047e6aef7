// The item table's check at the start label, with its messages.
#include "setconv/item_table_check.h"

#include <string>

#include "common/files/host_paths.h"
#include "common/shell/shell.h"
#include "setconv/catalogue.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"

namespace {

// The message for a missing item table: where the host has no drive of its
// own, the places drive D: was looked for on it, one a line, before the
// refusal's tail.
Text missingTableMessage() {
  const KestraneTexts& texts = kestraneTexts();
  const std::vector<std::string> places = driveHostPlaces(texts.itemTablePath);
  if (places.empty()) return texts.itemTableMissing;
  Text message = texts.itemTableNotFound;
  message += texts.itemTableLookedIn;
  for (const std::string& place : places) {
    message += "\r\n";
    message += textNameOf(place);
  }
  message += texts.nothingWritten;
  return message;
}

// The message for an item table that could not be read for `problem`.
Text tableProblemMessage(TableFileProblem problem) {
  const KestraneTexts& texts = kestraneTexts();
  switch (problem) {
    case TableFileProblem::NotAFile: return texts.itemTableNotAFile;
    case TableFileProblem::Damaged: return texts.itemTableDamaged;
    case TableFileProblem::TooLarge: return texts.itemTableTooLarge;
    case TableFileProblem::Missing:
    case TableFileProblem::None: break;
  }
  return missingTableMessage();
}

}  // namespace

bool keepCatalogueOrRefuse() {
  TableFileProblem problem = TableFileProblem::None;
  TextList names = readCatalogue(&problem);
  if (problem != TableFileProblem::None) {
    messageBox(tableProblemMessage(problem));
    return false;
  }
  kestrane().checkedCatalogue = std::move(names);
  return true;
}
