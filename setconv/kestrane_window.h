// Kestrane's main window: the suit count, the start and exit labels, and
// the hidden output buffer box in which the set list is assembled. A suit
// file that is missing or would be misread is refused at start-up.
#pragma once

#include "common/shell/shell.h"

extern const WindowDescription kestraneMainWindow;

// The hidden multi-line box that holds the set list before it is written.
extern const Control outputBufferBox;

// The read-only box that shows the number of suits.
extern const Control logBox;

// The labels that start (or resume) the run and end the program.
extern const Control startLabel;
extern const Control exitLabel;
