// The file layer's test-only entry points (files_testing.h), over its own
// steps and tables.
#include "tests/support/files_testing.h"

#include "common/files/backup_steps.h"
#include "common/files/host_paths.h"
#include "common/files/rewrite_table.h"

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const Replacing* open = openRewrite(file);
  return open != nullptr && targetHolds(*open, bytes);
}

ReplaceOutcome fileCloseIfUnchanged(FileNumber file, const FileStamp& stamp, std::string_view builtFrom) {
  if (openRewrite(file) == nullptr) return ReplaceOutcome::NotReadable;
  const BuiltFrom from{stamp, builtFrom};
  return closeRewrite(file, &from).outcome;
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content) {
  Replacement ended;
  return addToBatch(batch, ListedFile{path, path.empty() ? std::string() : hostPath(path)}, content, nullptr, &ended);
}

bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content, const FileStamp& stamp,
                std::string_view builtFrom) {
  Replacement ended;
  const BuiltFrom from{stamp, builtFrom};
  return addToBatch(batch, ListedFile{path, path.empty() ? std::string() : hostPath(path)}, content, &from, &ended);
}

std::vector<bool> doneEach(const std::vector<Replacement>& results) {
  std::vector<bool> done;
  for (const Replacement& result : results) done.push_back(result.done());
  return done;
}

Text backupRunFolder(const BackupRun& run) { return run.state->kept > 0 ? run.state->folder : Text(); }
