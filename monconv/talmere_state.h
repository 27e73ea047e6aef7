// Talmere's program-global state: the monster file list and how many of
// its files were not converted.
// Made by the program's set-up, released by its exit routine; made afresh
// on every program start.
#pragma once

#include <cstdint>

#include <vector>

#include "common/files/files.h"
#include "common/text/text.h"

struct TalmereState {
  std::vector<ListedFile> monsterFileList;  // the files listed, in listing order
  // Files the start label left not converted (failed, blocked, changed
  // meanwhile), counted as their log lines are written.
  int32_t filesNotConverted = 0;
};

// The state of the running program. Only valid between createTalmereState
// and releaseTalmereState.
//   talmere().monsterFileList.empty() right after createTalmereState()
TalmereState& talmere();

// Makes a fresh, empty state, replacing any state left over.
void createTalmereState();

// Releases the state with every name in the list; the exit routine.
void releaseTalmereState();
