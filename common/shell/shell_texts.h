// The shell's own texts, as the GBK bytes that reach a message box;
// written once, as readable UTF-8, in shell_texts.cpp.
#pragma once

#include "common/text/text.h"

struct ShellTexts {
  // A second start found the program directory claimed, and no copy of
  // the tool answered its call (another program holds the claim, or a
  // copy in the terminal mode).
  Text claimNotAnswered;
  // The claim file (".<tool>.lock") could not be made or opened: head,
  // the file's name, tail.
  Text claimNotMadeHead, claimNotMadeTail;
  // A run started as root acts as the server directory's owner: the log
  // line around the owner's name (run_account.h).
  Text actsAsOwnerHead, actsAsOwnerTail;
  // ... and could not take the owner's rights: the message around the
  // owner's name, twice.
  Text ownerRightsRefusedHead, ownerRightsRefusedMiddle, ownerRightsRefusedTail;
};

// The texts above, encoded on the first call and kept for the process.
const ShellTexts& shellTexts();
