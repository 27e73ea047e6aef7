// Dovrin's terminal view: the log box, the start and exit labels, the
// tally of presses that left the list not written, and the choice of a
// check run.
#include "npcclean/dovrin_terminal.h"

#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_window.h"

TerminalView dovrinTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return dovrin().refusals > 0; },
          .chooseCheckRun = [] { dovrin().checkOnly = true; }};
}
