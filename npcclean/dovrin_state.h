// Dovrin's program-global state: what start-up found in the merchant list,
// which decides whether the start label may write the converted list.
#pragma once

// How the merchant list read at start-up fits the list format.
enum class ListCondition {
  Converted,     // read (or missing) and converted into the output buffer box
  Unreadable,    // it exists but could not be read; nothing was converted
  HasZeroByte,   // it holds a zero byte; nothing was converted
  LoneLineEnd,   // a CR or LF that is not part of a CR LF; nothing was converted
};

struct DovrinState {
  ListCondition list = ListCondition::Converted;
};

// The state of the running program; null before createDovrinState and
// after releaseDovrinState.
extern DovrinState* dovrinState;

// Makes a fresh state (program start). Calling it again replaces the old one.
//   createDovrinState(); dovrinState->list == ListCondition::Converted
void createDovrinState();

// Releases the state; Dovrin's exit routine. Harmless when there is none.
void releaseDovrinState();
