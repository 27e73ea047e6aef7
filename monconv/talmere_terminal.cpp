// Talmere's terminal view: the log box and labels, the conversion in
// a backup run or a check run with whether a file was left not converted,
// and the directories a server's Mir200 holds for it.
#include "monconv/talmere_terminal.h"

#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "monconv/monster_files.h"
#include "monconv/talmere_window.h"

namespace {

// .\Envir, then .\Envir\MonUseItems, where it is not a directory.
const char* missingMonsterDirectory() {
  for (const char* directory : {".\\Envir", ".\\Envir\\MonUseItems"})
    if (!isDirectoryPath(directory)) return directory;
  return nullptr;
}

// --convert or --check: the listed files converted in a backup run of
// Talmere or a check run; true when one failed or was changed meanwhile.
bool convertForTerminal(bool checkRun) {
  BackupRun run = checkRun ? BackupRun::check() : BackupRun::start("Talmere");
  return convertMonsterFiles(run).anyFailed();
}

}  // namespace

TerminalView talmereTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .work = convertForTerminal, .checks = true, .missingEntry = missingMonsterDirectory};
}
