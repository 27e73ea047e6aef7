// Kestrane's program-global state: the suit lines, the suit counter, the
// suit table, the picker name list and what the picker's done button
// runs last. Made by the program's set-up, released by its exit routine;
// made afresh on every program start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "common/text/text.h"

// Five lists with one member per suit; member n-1 of each belongs to suit
// n, and member n-1 of the five together is the suit record of suit n.
struct SuitTable {
  TextList attributeTexts;
  TextList field1Texts;
  TextList suitNames;
  TextList field30Texts;
  TextList itemTexts;
};

struct KestraneState {
  TextList suitLines;       // the suit file's text split into lines
  int32_t suitCounter = 0;  // the number of the suit now in work, from 1
  SuitTable suitTable;      // sized to the number of suits by loadSuitFile
  TextList pickerNames;     // the names the picker listed at creation
  // The catalogue read by the start label's check of the item table, for
  // the picker it opens next to take instead of reading the table again.
  std::optional<TextList> checkedCatalogue;
  Handler pickerDone = nullptr;  // the run's next step, after the done button
  std::unique_ptr<BackupRun> backupRun;  // begun by the last press of the start label
  // Per suit: its item text is the operator's (done pressed, or taken from
  // picks at start-up), so no picker opens for it again.
  std::vector<bool> picked;
  Text picksText;           // a picks-file line per picked suit, as kept beside the run
  bool unattended = false;  // --picks: no picker opens, a suit without a pick stays empty
  std::vector<int32_t> noPicks;  // unattended: the suits written without a pick
  bool picksNotKeptShown = false;  // the log box said this run could not keep its picks
};

// The state of the running program. Only valid between createKestraneState
// and releaseKestraneState.
//   kestrane().suitCounter == 0 right after createKestraneState()
KestraneState& kestrane();

// Makes a fresh, empty state, replacing any state left over.
//   createKestraneState(); setExitRoutine(releaseKestraneState);
void createKestraneState();

// Releases the state; the exit routine.
//   setExitRoutine(releaseKestraneState)
void releaseKestraneState();

// The member of the suit table's lists that belongs to suit `n` (from 1).
//   suitIndex(1) == 0
inline std::size_t suitIndex(int32_t n) { return static_cast<std::size_t>(n - 1); }

// The number of suits: the number of suit lines.
//   1 after a suit file of one line was loaded
int32_t numberOfSuits();
