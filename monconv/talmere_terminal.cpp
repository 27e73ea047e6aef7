// Talmere's terminal view: the log box, the start and exit labels, the
// report's count of files left not converted, the choice of a check run,
// and the directories a server's Mir200 holds for it.
#include "monconv/talmere_terminal.h"

#include "common/files/host_paths.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_window.h"

namespace {

// .\Envir, then .\Envir\MonUseItems, where it is not a directory.
const char* missingMonsterDirectory() {
  for (const char* directory : {".\\Envir", ".\\Envir\\MonUseItems"})
    if (!isDirectoryPath(directory)) return directory;
  return nullptr;
}

}  // namespace

TerminalView talmereTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .anyFailed = [] { return talmere().lastPress.notConverted() > 0; },
          .chooseCheckRun = [] { talmere().checkOnly = true; },
          .missingEntry = missingMonsterDirectory};
}
