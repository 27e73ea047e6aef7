// Dovrin's terminal view: the log box and labels, the write of the
// list in a backup run or a check run with whether it was refused, and
// what a server's Mir200 holds for it.
#include "npcclean/dovrin_terminal.h"

#include "common/files/files.h"
#include "common/files/host_paths.h"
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

// --convert or --check: the list written in a backup run of Dovrin or a
// check run; true when it was refused.
bool writeForTerminal(bool checkRun) {
  BackupRun run = checkRun ? BackupRun::check() : BackupRun::start("Dovrin");
  return writeMerchantList(run) == ListWrite::Refused;
}

}  // namespace

TerminalView dovrinTerminal() {
  return {.logBox = logBox, .startLabel = startLabel, .exitLabel = exitLabel,
          .work = writeForTerminal, .checks = true, .missingEntry = missingMerchantList};
}
