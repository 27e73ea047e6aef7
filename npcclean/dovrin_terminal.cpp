// Dovrin's terminal view: the log box, the start and exit labels, the
// tally of presses that left the list not written, the choice of a
// check run, and what a server's Mir200 holds for it.
#include "npcclean/dovrin_terminal.h"

#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_list.h"

namespace {

// .\Envir where it is not a directory, else .\Envir\Merchant.txt where
// there is no such entry (it is looked at, not read).
const char* missingMerchantList() {
  if (!isDirectoryPath(kEnvirPath)) return kEnvirPath;
  ReadOutcome outcome = ReadOutcome::Read;
  readWholeFileIf(kMerchantListPath, 0, [](std::string_view, uint64_t) { return false; }, &outcome);
  return outcome == ReadOutcome::Missing ? kMerchantListPath : nullptr;
}

}  // namespace

TerminalView dovrinTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return dovrin().refusals > 0; },
          .chooseCheckRun = [] { dovrin().checkOnly = true; },
          .missingEntry = missingMerchantList};
}
