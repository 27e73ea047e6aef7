// Dovrin's program-global state: what start-up found in the merchant list,
// which decides whether the start label may write the converted list.
#pragma once

#include <cstdint>

#include "common/files/files.h"
#include "common/text/text.h"

// How the merchant list read at start-up fits the list format.
enum class ListCondition {
  Converted,     // read (or missing) and converted into the output buffer box
  Unreadable,    // it exists but could not be read; nothing was converted
  TooLarge,      // larger than kTextFileLimit: not read; nothing was converted
  HasZeroByte,   // it holds a zero byte; nothing was converted
  LoneLineEnd,   // a CR or LF that is not part of a CR LF; nothing was converted
};

struct DovrinState {
  ListCondition list = ListCondition::Converted;
  int32_t loneLineEndLine = 0;  // LoneLineEnd: the line of the first lone CR or LF
  int32_t linesCut = 0;         // lines of the converted list that lost fields past the eighth
  // What the list held when the box's text was made from it: its bytes as
  // start-up read them, until a write puts the box's text in the list.
  // The start label writes only over a list that still holds them, so an
  // edit saved meanwhile is never lost. The content decides, not the
  // modification time: a save that left every byte as it was loses
  // nothing when it is written over.
  ByteBuffer listRead;
  FileStamp listStamp;  // the stamp of the list as start-up read it
  bool listHoldsBox = false;  // the last write put the box's text in the list
};

// The state of the running program. Only valid between createDovrinState
// and releaseDovrinState.
//   createDovrinState(); dovrin().list == ListCondition::Converted
DovrinState& dovrin();

// Makes a fresh state (program start), replacing any state left over.
//   createDovrinState(); setExitRoutine(releaseDovrinState);
void createDovrinState();

// Releases the state; Dovrin's exit routine. Harmless when there is none.
void releaseDovrinState();
