// Looking at the backups the tools' runs keep in a temporary server directory.
#include "tests/support/backup_dir.h"

// Rebuilds the paths, log line and folder names expected of a backup run, so that tests can
// compare them with what a tool left behind.
std::string backupsFolder(const TempServer& server) { return server.path("转换备份"); }

namespace {

// The files a run keeps beside its folder.
constexpr std::string_view kBesideEnds[] = {".log", ".picks"};

bool isBeside(const std::string& name) {
  for (std::string_view end : kBesideEnds) {
    if (name.ends_with(end)) return true;
  }
  return false;
}

}  // namespace

// Dot-names are the markers of runs under way, and the files beside a
// folder are its log and picks: neither is a run folder.
std::vector<std::string> backupRuns(const TempServer& server) {
  std::vector<std::string> runs;
  for (const std::string& name : namesIn(backupsFolder(server))) {
    if (!name.starts_with('.') && !isBeside(name)) runs.push_back(name);
  }
  return runs;
}

std::vector<std::string> besideRuns(const TempServer& server, std::string_view suffix) {
  std::vector<std::string> runs;
  for (const std::string& name : namesIn(backupsFolder(server))) {
    if (!name.starts_with('.') && name.ends_with(suffix)) runs.push_back(name.substr(0, name.size() - suffix.size()));
  }
  return runs;
}

std::vector<std::string> unfinishedRuns(const TempServer& server) {
  std::vector<std::string> runs;
  for (const std::string& name : namesIn(backupsFolder(server))) {
    if (name.starts_with('.') && name.ends_with(".unfinished")) runs.push_back(name.substr(1, name.size() - 12));
  }
  return runs;
}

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
