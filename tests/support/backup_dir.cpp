// Looking at the backups the tools' runs keep in a temporary server directory.
#include "tests/support/backup_dir.h"

// Rebuilds the paths, log line and folder names expected of a backup run, so that tests can
// compare them with what a tool left behind.
std::string backupsFolder(const TempServer& server) { return server.path("转换备份"); }

std::vector<std::string> backupRuns(const TempServer& server) { return namesIn(backupsFolder(server)); }

std::string backupOf(const TempServer& server, const std::string& run, std::string_view relative) {
  return backupsFolder(server) + "/" + run + "/" + std::string(relative);
}

Text expectedBackupLine(const std::string& run) { return backedUpToGbk + backupFolderGbk + "\\" + run + "\r\n"; }

bool isRunOf(const std::string& run, std::string_view tool, std::time_t before, std::time_t after) {
  // Tries each second, both ends included; from 100 to 102 that makes three candidate names.
  for (std::time_t at = before; at <= after; ++at) {
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&at));
    const std::string name = std::string(stamp) + " " + std::string(tool);
    if (run == name) return true;
    // The brackets and space take three characters, so " ()" is refused and " (2)" accepted.
    if (run.starts_with(name + " (") && run.ends_with(")") && run.size() > name.size() + 3) return true;
  }
  return false;
}
