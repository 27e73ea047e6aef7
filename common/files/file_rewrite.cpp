// The single replacement (replaceFile): the steps of replace_steps.h in
// order, its file flushed on its own.
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/replace_steps.h"

Replacement replaceFile(const Text& path, std::string_view content, const BuiltFrom* from, BackupRun& run) {
  Replacing r;
  if (path.empty()) return {ReplaceOutcome::NoDirectory, {}};
  if (beginReplacement(r, hostPath(path), from, run.state.get()) && writeContent(r, content) &&
      endUnlessReplacing(r) && keepOldFile(r) && flushContent(r)) {
    putInPlace(r);
  }
  return resultOf(r);
}
