// What a backup run keeps beside its folder rather than in it
// (".\转换备份\<run>.picks", ".\转换备份\<run>.log"): files that tell
// what the run did, which copying the folder back over the server
// directory never copies. Each is replaced whole by the replacement
// steps (temporary file, flush, rename), so it holds all of one call's
// bytes or all of an earlier one's.
#include <span>
#include <string>

#include "common/files/backup_steps.h"
#include "common/files/files.h"
#include "common/files/replace_steps.h"

bool BackupRun::keepBeside(std::string_view suffix, std::string_view bytes) {
  BackupRunState& run = *state;
  if (run.checking) return false;
  // The folder and its marker first, as the first backup makes them.
  if (run.hostFolder.empty() && !makeRunFolder(run)) return false;
  Replacing r;
  if (beginReplacement(r, run.hostFolder + std::string(suffix), nullptr, nullptr) && writeContent(r, bytes) &&
      endUnlessReplacing(r) && keepOldFile(r) && flushContent(r)) {
    putInPlace(r);
  }
  if (!resultOf(r).done()) return false;
  ++run.keptBeside;
  return true;
}

bool BackupRun::madeFolder() const { return !state->folder.empty() || state->keptBeside > 0; }

Text runLogText(std::string_view logText, std::span<const Text> messages) {
  Text log(logText);
  for (const Text& message : messages) {
    if (!log.empty() && !log.ends_with("\r\n")) log += "\r\n";
    log += message;
  }
  if (!log.empty() && !log.ends_with("\r\n")) log += "\r\n";
  return log;
}
