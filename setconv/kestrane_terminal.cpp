// Kestrane's terminal view: the log box, the start and exit labels, the
// picks file of --picks, the failure of a run (the list not saved, or a
// suit without a pick) and --resume. It makes no check run.
#include "setconv/kestrane_terminal.h"

#include <string>
#include <utility>

#include "common/text/gbk.h"
#include "setconv/kestrane_start.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_window.h"

TerminalView kestraneTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return !kestrane().setListSaved || !kestrane().noPicks.empty(); },
          .chooseCheckRun = nullptr,
          .takePicks = [](std::string bytes, const std::string& name) {
            // A name GBK can not hold is shown by the option instead.
            choosePicks(std::move(bytes), utf8ToGbk(name).value_or("--picks"));
          },
          .chooseResume = chooseResume};
}
