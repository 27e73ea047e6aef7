// Talmere's terminal view: the log box, the start and exit labels, and
// the tally of files left not converted.
#include "monconv/talmere_terminal.h"

#include "monconv/talmere_state.h"
#include "monconv/talmere_window.h"

TerminalView talmereTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return talmere().filesNotConverted > 0; }};
}
