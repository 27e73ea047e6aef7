// Backup runs and the keeping of one old file in a run (backup_steps.h):
// the run's folder (the one place that names ".\转换备份"; the run's own
// name is run_name.h's), made at its first backup, the directories
// under it, a link or a copy of the old file, and the log line that tells
// where the run lies.
#include <algorithm>
#include <string>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/temp_name.h"
#include "common/text/gbk.h"

namespace {

// The folder of all backups, in the server directory.
constexpr std::string_view kBackupsFolder = "转换备份";

// Makes the directory `host` unless it exists, with the permissions and
// owner of `like` (the server directory it stands for) when given; false
// when it can not be made. A directory whose mode has no write bit counts
// as read-only even for a user whom the system would let write, as a
// replacement's directory does: none is made in one, none is written to.
// One that this run made is noted, to go again if the run keeps nothing.
bool makeDirectory(BackupRunState& run, const std::string& host, const FileInfo* like) {
  FileInfo info;
  // A link is no directory of the run's: never followed.
  const FileResult found = fileCalls().statPath(host.c_str(), false, &info);
  if (found == FileResult::Done) return info.kind == FileKind::Directory && !info.readOnly;
  FileInfo parent;
  if (found != FileResult::Missing ||
      fileCalls().statPath(hostDirectoryOf(host).c_str(), true, &parent) != FileResult::Done || parent.readOnly ||
      fileCalls().makeDirectory(host.c_str()) != FileResult::Done) {
    return false;
  }
  run.madeDirectories.push_back(host);
  // One that can not take them (a file system without modes) still holds
  // the backup.
  if (like != nullptr) fileCalls().setDirectoryPermissions(host.c_str(), *like);
  return true;
}

// The server directory `host` as it is, for the backup directory that
// stands for it; false when it can not be looked at.
bool serverDirectory(const std::string& host, FileInfo* info) {
  return fileCalls().statPath(host.c_str(), true, info) == FileResult::Done && info->kind == FileKind::Directory;
}

}  // namespace

bool makeRunFolder(BackupRunState& run) {
  const Text backups = gbkText(kBackupsFolder);
  const std::string hostBackups = hostBackupsFolder();
  FileInfo server;
  if (!serverDirectory(".", &server) || !makeDirectory(run, hostBackups, &server)) return false;
  for (int n = 1; n <= kRunFolderAttempts; ++n) {
    const Text name = runFolderName(run.name, n);
    const std::string host = hostPathIn(hostBackups, hostNameOf(name));
    // The marker first: a folder is never without it while under way.
    const std::string marker = hostPathIn(hostBackups, markerName(hostNameOf(name)));
    FileHandle made = kNoFile;
    if (fileCalls().open(marker.c_str(), OpenMode::CreateTemp, &made) != FileResult::Done) continue;
    fileCalls().close(made);
    if (fileCalls().makeDirectory(host.c_str()) == FileResult::Done) {
      run.hostMarker = marker;
      run.madeDirectories.push_back(host);
      run.folder = backups + "\\" + name;
      run.hostFolder = host;
      fileCalls().setDirectoryPermissions(host.c_str(), server);
      return true;
    }
    fileCalls().remove(marker.c_str());
  }
  return false;
}

namespace {

// The components of the host path `named` below the current directory,
// outermost first: "." and ".." and a drive's colon left out, so every
// backup lies inside the run's folder.
std::vector<std::string> relativeComponents(const std::string& named) {
  std::vector<std::string> components;
  for (std::string at = named;;) {
    const std::string directory = hostDirectoryOf(at);
    if (directory == at) break;
    std::string name = hostBaseName(at);
    if (!name.empty() && name.back() == ':') name.pop_back();
    if (!name.empty() && name != "." && name != "..") components.insert(components.begin(), name);
    at = directory;
  }
  return components;
}

// Removes the directories the run made, innermost first, and forgets its
// folder; a directory that is not empty stays.
void removeMadeDirectories(BackupRunState& run) {
  finishRun(run);
  for (auto made = run.madeDirectories.rbegin(); made != run.madeDirectories.rend(); ++made) {
    fileCalls().removeDirectory(made->c_str());
  }
  run.madeDirectories.clear();
  run.folder.clear();
  run.hostFolder.clear();
}

// The host path of the backup of `components` under the run's folder,
// its directories made; empty when one can not be made.
std::string makeBackupDirectories(BackupRunState& run, const std::vector<std::string>& components) {
  if (run.hostFolder.empty() && !makeRunFolder(run)) return {};
  std::string path = run.hostFolder;
  std::string server = ".";
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    path = hostPathIn(path, components[i]);
    server = hostPathIn(server, components[i]);
    // A directory this run made already needs no second look.
    if (std::find(run.madeDirectories.begin(), run.madeDirectories.end(), path) != run.madeDirectories.end()) continue;
    FileInfo like;
    if (!serverDirectory(server, &like) || !makeDirectory(run, path, &like)) return {};
  }
  return hostPathIn(path, components.back());
}

// Copies `from` into the new file `copy`; false when a read or write fails.
bool copyContent(FileHandle from, FileHandle copy) {
  std::vector<char> piece(64 * 1024);
  for (uint64_t at = 0;;) {
    const int64_t got = fileCalls().read(from, at, piece.data(), piece.size());
    if (got == 0) return true;
    if (got < 0) return false;
    for (int64_t done = 0; done < got;) {
      const int64_t wrote = fileCalls().write(copy, piece.data() + done, static_cast<std::size_t>(got - done));
      if (wrote <= 0) return false;
      done += wrote;
    }
    at += static_cast<uint64_t>(got);
  }
}

// Writes a copy of `target` (read through `open`, or opened here) to the
// temporary name beside the backup's name, with the target's permissions
// (for putting it back), and starts it to the disk; false, with nothing
// left behind, when it can not be written whole.
bool beginCopy(const std::string& target, FileHandle open, PendingBackup& backup) {
  FileHandle from = open;
  if (from == kNoFile && fileCalls().open(target.c_str(), OpenMode::Check, &from) != FileResult::Done) return false;
  FileInfo info;
  bool copied = fileCalls().stat(from, &info) &&
                fileCalls().open(tempPathOf(backup.path).c_str(), OpenMode::CreateTemp, &backup.copy) == FileResult::Done;
  if (copied) {
    backup.copyTemp = tempPathOf(backup.path);
    copied = copyContent(from, backup.copy);
    if (copied) {
      // Put back, it is the old file as it was, its time too.
      fileCalls().setPermissions(backup.copy, info);
      fileCalls().setModifiedTime(backup.copy, info.modifiedNs);
      if (fileCalls().startWriteback != nullptr) fileCalls().startWriteback(backup.copy);
    } else {
      fileCalls().remove(backup.copyTemp.c_str());
      fileCalls().close(backup.copy);
      backup.copyTemp.clear();
    }
  }
  if (!copied) backup.copy = kNoFile;
  if (open == kNoFile) fileCalls().close(from);
  return copied;
}

}  // namespace

std::string hostBackupsFolder() { return hostPath(".\\" + gbkText(kBackupsFolder)); }

Text backupsFolderName() { return gbkText(kBackupsFolder); }

BackupRun BackupRun::start(std::string_view toolName) {
  BackupRun run;
  run.state->clearingLog = clearUnfinishedRuns(toolName, hostBackupsFolder(), backupsFolderName());
  run.state->name = runNameNow(toolName);
  return run;
}

BackupRun BackupRun::check() {
  BackupRun run;
  run.state->checking = true;
  return run;
}

BackupRun::BackupRun() : state(std::make_unique<BackupRunState>()) {}
BackupRun::BackupRun(BackupRun&&) noexcept = default;
BackupRun& BackupRun::operator=(BackupRun&&) noexcept = default;
BackupRun::~BackupRun() {
  if (state) finishRun(*state);
}

void BackupRun::finish() { finishRun(*state); }

void finishRun(BackupRunState& run) {
  if (!run.hostMarker.empty()) fileCalls().remove(run.hostMarker.c_str());
  run.hostMarker.clear();
}

// A check run's (check()): a tool words its report by it.
bool BackupRun::checking() const { return state->checking; }

Text BackupRun::logLine() const {
  const Text kept = state->kept > 0 ? gbkText("已备份到 ") + state->folder + "\r\n" : Text();
  return state->clearingLog + kept;
}

Text BackupRun::folderName() const {
  if (!state->folder.empty()) return state->folder;
  // A check run has no name of its own: the folder of all backups.
  return state->name.empty() ? gbkText(kBackupsFolder) : gbkText(kBackupsFolder) + "\\" + state->name;
}

// As the run's own making of its folder sees it: a link (naming a
// directory, or nothing) is no folder of backups, and one this process may
// not write in fails the backup as a read-only one does.
bool backupsFolderUsable() {
  const std::string host = hostBackupsFolder();
  FileInfo info;
  const FileResult found = fileCalls().statPath(host.c_str(), false, &info);
  if (found == FileResult::Missing) return true;
  return found == FileResult::Done && info.kind == FileKind::Directory && !info.readOnly &&
         fileCalls().mayWrite(host.c_str());
}

bool beginBackup(BackupRunState& run, const std::string& named, const std::string& target, FileHandle open,
                 PendingBackup* backup) {
  const std::vector<std::string> components = relativeComponents(named);
  if (components.empty()) return false;
  backup->path = makeBackupDirectories(run, components);
  if (backup->path.empty()) {
    if (run.kept == 0 && run.pending == 0) removeMadeDirectories(run);
    return false;
  }
  ++run.pending;
  if (fileCalls().link(target.c_str(), backup->path.c_str())) return true;
  FileInfo info;
  const bool keptBefore = fileCalls().statPath(backup->path.c_str(), false, &info) == FileResult::Done;
  // Kept already by an earlier replacement of this run: the oldest content
  // stays. Else another volume, or links refused: a copy.
  if (!keptBefore && beginCopy(target, open, *backup)) return true;
  backup->path.clear();
  --run.pending;
  if (run.kept == 0 && run.pending == 0) removeMadeDirectories(run);
  return keptBefore;
}

bool completeBackup(BackupRunState& run, PendingBackup& backup) {
  if (backup.copy == kNoFile) return true;
  // Under its own name only when whole on disk.
  if (!fileCalls().flush(backup.copy) || !fileCalls().replace(backup.copyTemp.c_str(), backup.path.c_str())) {
    settleBackup(run, backup, false);
    return false;
  }
  backup.copyTemp.clear();
  fileCalls().close(backup.copy);
  backup.copy = kNoFile;
  return true;
}

void settleBackup(BackupRunState& run, PendingBackup& backup, bool kept) {
  if (!kept && backup.copy != kNoFile) {
    // Removed before it is let go with the close.
    fileCalls().remove(backup.copyTemp.c_str());
    fileCalls().close(backup.copy);
  } else if (!kept && !backup.path.empty()) {
    fileCalls().remove(backup.path.c_str());
  }
  const bool wasPending = !backup.path.empty();
  backup = PendingBackup{};
  if (wasPending) --run.pending;
  if (kept && wasPending) ++run.kept;
  if (run.kept == 0 && run.pending == 0) removeMadeDirectories(run);
}
