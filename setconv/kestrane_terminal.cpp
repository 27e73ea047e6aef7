// Kestrane's terminal view: the log box and labels, the picks file of
// --picks, the run in a backup run of Kestrane with whether it failed (the
// list not saved, or a suit without a pick) and --resume. It makes no
// check run.
#include "setconv/kestrane_terminal.h"

#include <string>
#include <utility>

#include "common/files/files.h"
#include "common/text/gbk.h"
#include "setconv/conversion_run.h"
#include "setconv/kestrane_start.h"
#include "setconv/kestrane_window.h"

namespace {

// --convert --picks FILE: the suits written from the picks taken at
// start-up, in a backup run of Kestrane; true unless the set list was
// written with a pick for every suit.
bool convertForTerminal(bool) { return startRun(BackupRun::start("Kestrane")) != RunEnd::Written; }

}  // namespace

TerminalView kestraneTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .work = convertForTerminal, .checks = false,
          .takePicks = [](std::string bytes, const std::string& name) {
            // A name GBK can not hold is shown by the option instead.
            choosePicks(std::move(bytes), utf8ToGbk(name).value_or("--picks"));
          },
          .chooseResume = chooseResume};
}
