// Talmere's program-global state: the monster file list.
// Made by the program's set-up, released by its exit routine; made afresh
// on every program start.
#pragma once

#include <vector>

#include "common/files/files.h"

struct TalmereState {
  std::vector<ListedFile> monsterFileList;  // the files listed, in listing order
};

// The state of the running program. Only valid between createTalmereState
// and releaseTalmereState.
//   talmere().monsterFileList.empty() right after createTalmereState()
TalmereState& talmere();

// Makes a fresh, empty state, replacing any state left over.
void createTalmereState();

// Releases the state with every name in the list; the exit routine.
void releaseTalmereState();
