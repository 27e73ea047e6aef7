// Dovrin's program-global state: what start-up found in the merchant list,
// which decides whether the start label may write the converted list.
#pragma once

#include <cstddef>

// How the merchant list read at start-up fits the list format.
enum class ListCondition {
  Converted,     // read (or missing) and converted into the output buffer box
  Unreadable,    // it exists but could not be read; nothing was converted
  HasZeroByte,   // it holds a zero byte; nothing was converted
  LoneLineEnd,   // a CR or LF that is not part of a CR LF; nothing was converted
};

// The content of the list as the converted text stands for it: its size
// and a hash of its bytes. The start label writes only over a list that
// still has this content, so an edit made meanwhile is never lost. The
// content decides, not the modification time: a save that left every
// byte as it was loses nothing when it is written over.
struct ListStamp {
  std::size_t size = 0;
  std::size_t hash = 0;
  bool operator==(const ListStamp&) const = default;
};

struct DovrinState {
  ListCondition list = ListCondition::Converted;
  ListStamp converted;  // the list read at start-up, or as last written
};

// The state of the running program; null before createDovrinState and
// after releaseDovrinState.
extern DovrinState* dovrinState;

// Makes a fresh state (program start). Calling it again replaces the old one.
//   createDovrinState(); dovrinState->list == ListCondition::Converted
void createDovrinState();

// Releases the state; Dovrin's exit routine. Harmless when there is none.
void releaseDovrinState();
