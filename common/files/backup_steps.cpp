// Keeping one rewrite's old file: a hard link where the file system
// allows one, else a copy under a temporary name that is flushed and
// renamed only right before the target is replaced.
#include "common/files/backup_steps.h"

#include <vector>

#include "common/files/file_system.h"

namespace {

// Copies the target, read through the rewrite's own handle, into the new
// file `copy`; false when a read or write fails.
bool copyContent(FileHandle target, FileHandle copy) {
  std::vector<char> piece(64 * 1024);
  for (uint64_t at = 0;;) {
    const int64_t got = fileSystem().read(target, at, piece.data(), piece.size());
    if (got == 0) return true;
    if (got < 0) return false;
    for (int64_t done = 0; done < got;) {
      const int64_t wrote = fileSystem().write(copy, piece.data() + done, static_cast<std::size_t>(got - done));
      if (wrote <= 0) return false;
      done += wrote;
    }
    at += static_cast<uint64_t>(got);
  }
}

// Writes a copy of the target to ".<name>.tmp" beside its backup's name
// and starts it on its way to the disk; false, with nothing left behind,
// when it can not be written whole.
bool beginCopy(RewriteSteps& steps) {
  steps.backupTemp = tempPathOf(steps.backup);
  if (fileSystem().open(steps.backupTemp.c_str(), OpenMode::CreateTemp, &steps.backupFile) != FileResult::Done) {
    steps.backupFile = kNoFile;
    steps.backupTemp.clear();
    return false;
  }
  if (!copyContent(steps.targetFile, steps.backupFile)) {
    fileSystem().remove(steps.backupTemp.c_str());
    fileSystem().close(steps.backupFile);
    steps.backupFile = kNoFile;
    steps.backupTemp.clear();
    return false;
  }
  fileSystem().copyIdentity(steps.targetFile, steps.backupFile);  // its permissions, for putting it back
  if (fileSystem().startWriteback != nullptr) fileSystem().startWriteback(steps.backupFile);
  return true;
}

// Gives up the backup path reserved for `steps` without keeping anything.
void unreserve(RewriteSteps& steps) {
  steps.backup.clear();
  settleBackup(false);
}

}  // namespace

bool beginBackup(RewriteSteps& steps) {
  // A new file has no old content; an unchanged one is not replaced.
  if (steps.targetFile == kNoFile || writtenIsTarget(steps)) return true;
  if (!reserveBackupPath(steps.named, &steps.backup)) return false;
  if (steps.backup.empty()) return true;  // no backup run
  if (fileSystem().link(steps.target.c_str(), steps.backup.c_str())) return true;
  FileInfo info;
  if (fileSystem().statPath(steps.backup.c_str(), false, &info) == FileResult::Done) {
    // Kept already by an earlier rewrite of this run: the oldest content stays.
    unreserve(steps);
    return true;
  }
  // Another volume, a file system without links, or links refused: a copy.
  if (beginCopy(steps)) return true;
  unreserve(steps);
  return false;
}

bool completeBackup(RewriteSteps& steps) {
  if (steps.backupFile == kNoFile) return true;
  // Under its own name only when whole on disk.
  if (!fileSystem().flush(steps.backupFile) ||
      !fileSystem().replace(steps.backupTemp.c_str(), steps.backup.c_str())) {
    dropBackup(steps);
    return false;
  }
  steps.backupTemp.clear();
  fileSystem().close(steps.backupFile);
  steps.backupFile = kNoFile;
  return true;
}

void keepBackup(RewriteSteps& steps) {
  if (steps.backup.empty()) return;
  steps.backup.clear();
  settleBackup(true);
}

void dropBackup(RewriteSteps& steps) {
  if (steps.backup.empty()) return;
  if (steps.backupFile != kNoFile) {
    // Removed before it is let go with the close.
    fileSystem().remove(steps.backupTemp.c_str());
    fileSystem().close(steps.backupFile);
    steps.backupFile = kNoFile;
    steps.backupTemp.clear();
  } else {
    fileSystem().remove(steps.backup.c_str());
  }
  unreserve(steps);
}
