// The item table's check at the start label, with its messages.
#include "setconv/item_table_check.h"

#include "common/shell/shell.h"
#include "setconv/catalogue.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"

namespace {

// The message for an item table that could not be read for `problem`.
const Text& messageFor(TableFileProblem problem) {
  const KestraneTexts& texts = kestraneTexts();
  switch (problem) {
    case TableFileProblem::NotAFile: return texts.itemTableNotAFile;
    case TableFileProblem::Damaged: return texts.itemTableDamaged;
    case TableFileProblem::TooLarge: return texts.itemTableTooLarge;
    case TableFileProblem::Missing:
    case TableFileProblem::None: break;
  }
  return texts.itemTableMissing;
}

}  // namespace

bool itemTableReadable() {
  TableFileProblem problem = TableFileProblem::None;
  TextList names = readCatalogue(&problem);
  if (problem != TableFileProblem::None) {
    messageBox(messageFor(problem));
    return false;
  }
  kestrane().checkedCatalogue = std::move(names);
  return true;
}
