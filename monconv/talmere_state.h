// Talmere's program-global state: the monster file list, the kind of run
// the start label makes, and the counts of its report.
// Made by the program's set-up, released by its exit routine; made afresh
// on every program start.
#pragma once

#include <cstdint>

#include <vector>

#include "common/files/files.h"
#include "common/text/text.h"

// What became of the files of the start label's presses, counted as their
// log lines are written: the numbers of the report line.
struct FileCounts {
  int32_t converted = 0;   // converted (or would be, in a check run)
  int32_t targetForm = 0;  // left as they were: already in the target form
  int32_t unchanged = 0;   // left as they were: the conversion gives their bytes back
  int32_t changed = 0;     // left as another program made them during the run
  int32_t failed = 0;      // left as they were for a cause their line names
  int32_t links = 0;       // symbolic links, left as they were with their targets
  int32_t all() const { return converted + targetForm + unchanged + changed + failed + links; }
  int32_t notConverted() const { return changed + failed; }
};

struct TalmereState {
  std::vector<ListedFile> monsterFileList;  // the files listed, in listing order
  // The start label makes a check run, which writes nothing and says what
  // a conversion would do (the terminal mode's --check sets it before the
  // press); false: it converts.
  bool checkOnly = false;
  FileCounts lastPress;  // the counts of the last press of the start label
};

// The state of the running program. Only valid between createTalmereState
// and releaseTalmereState.
//   talmere().monsterFileList.empty() right after createTalmereState()
TalmereState& talmere();

// Makes a fresh, empty state, replacing any state left over.
void createTalmereState();

// Releases the state with every name in the list; the exit routine.
void releaseTalmereState();
