// The backup run: its folder's name (the one place that names
// ".\转换备份" and "<date>-<time> <tool>"), made at its first backup, the
// directories under it, and the log line that tells where it lies.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/backups.h"
#include "common/files/file_system.h"
#include "common/files/host_paths.h"
#include "common/text/gbk.h"

namespace {

// The folder of all backups, in the server directory.
constexpr std::string_view kBackupsFolder = "转换备份";

// How many runs of one second and tool find folders of their own.
constexpr int kFolderAttempts = 100;

struct BackupRun {
  bool on = false;
  Text name;           // "<date>-<time> <tool>", as the run started
  Text folder;         // "转换备份\<name>[ (n)]" once made, else empty
  std::string hostFolder;
  std::vector<std::string> madeDirectories;  // host paths, in the order made
  int pending = 0;     // backups begun and not yet kept or dropped
  int kept = 0;
};

BackupRun run;

// "20261216-130522": the local date and time now.
std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  // The programs are single-threaded: localtime's shared buffer is theirs.
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return stamp;
}

// Makes the directory `host` unless it exists; false when it can not be
// made. One that this run made is noted, to go again if the run keeps
// nothing.
bool makeDirectory(const std::string& host) {
  const FileResult made = fileSystem().makeDirectory(host.c_str());
  if (made == FileResult::Done) {
    run.madeDirectories.push_back(host);
    return true;
  }
  FileInfo info;
  return made == FileResult::Exists && fileSystem().statPath(host.c_str(), true, &info) == FileResult::Done &&
         info.kind == FileKind::Directory;
}

// Makes the run's own folder, a new one: "<name>", else "<name> (2)", ...
bool makeRunFolder() {
  const Text backups = gbkText(kBackupsFolder);
  const std::string hostBackups = hostPath(".\\" + backups);
  if (!makeDirectory(hostBackups)) return false;
  for (int n = 1; n <= kFolderAttempts; ++n) {
    const Text name = n == 1 ? run.name : run.name + " (" + std::to_string(n) + ")";
    const std::string host = hostPathIn(hostBackups, hostNameOf(name));
    if (fileSystem().makeDirectory(host.c_str()) == FileResult::Done) {
      run.madeDirectories.push_back(host);
      run.folder = backups + "\\" + name;
      run.hostFolder = host;
      return true;
    }
  }
  return false;
}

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
void removeMadeDirectories() {
  for (auto made = run.madeDirectories.rbegin(); made != run.madeDirectories.rend(); ++made) {
    fileSystem().removeDirectory(made->c_str());
  }
  run.madeDirectories.clear();
  run.folder.clear();
  run.hostFolder.clear();
}

}  // namespace

void startBackupRun(std::string_view toolName) {
  run = BackupRun{};
  run.on = true;
  run.name = localTimeNow() + " " + std::string(toolName);
}

void endBackupRun() { run = BackupRun{}; }

Text backupRunFolder() { return run.kept > 0 ? run.folder : Text(); }

Text backupLogLine() {
  const Text folder = backupRunFolder();
  return folder.empty() ? Text() : gbkText("已备份到 ") + folder + "\r\n";
}

namespace {

// The host path of the backup of `components` under the run's folder,
// its directories made; empty when one can not be made.
std::string makeBackupDirectories(const std::vector<std::string>& components) {
  if (run.hostFolder.empty() && !makeRunFolder()) return {};
  std::string path = run.hostFolder;
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    path = hostPathIn(path, components[i]);
    // A directory this run made already needs no second look.
    if (std::find(run.madeDirectories.begin(), run.madeDirectories.end(), path) == run.madeDirectories.end() &&
        !makeDirectory(path)) {
      return {};
    }
  }
  return hostPathIn(path, components.back());
}

}  // namespace

bool reserveBackupPath(const std::string& named, std::string* path) {
  path->clear();
  if (!run.on) return true;
  const std::vector<std::string> components = relativeComponents(named);
  if (components.empty()) return false;
  *path = makeBackupDirectories(components);
  if (path->empty()) {
    if (run.kept == 0 && run.pending == 0) removeMadeDirectories();
    return false;
  }
  ++run.pending;
  return true;
}

void settleBackup(bool kept) {
  --run.pending;
  if (kept) ++run.kept;
  if (run.kept == 0 && run.pending == 0) removeMadeDirectories();
}
