// Talmere's terminal view: the log box, the start and exit labels, the
// report's count of files left not converted, and the choice of a check run.
#include "monconv/talmere_terminal.h"

#include "monconv/talmere_state.h"
#include "monconv/talmere_window.h"

TerminalView talmereTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return talmere().lastPress.notConverted() > 0; },
          .chooseCheckRun = [] { talmere().checkOnly = true; }};
}
