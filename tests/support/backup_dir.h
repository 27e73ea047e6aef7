// The backups that the tools' runs keep in a temporary server directory:
// the run folders under Mir200/转换备份, what they hold, and the log line
// that names a run folder, its GBK bytes pinned here independently of the
// program's own texts.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text.h"
#include "tests/support/server_dir.h"

// "已备份到 " and "转换备份" in GBK.
inline const Text backedUpToGbk = "\xD2\xD1\xB1\xB8\xB7\xDD\xB5\xBD ";
inline const Text backupFolderGbk = "\xD7\xAA\xBB\xBB\xB1\xB8\xB7\xDD";

// The host path of the folder of all backups, Mir200/转换备份.
std::string backupsFolder(const TempServer& server);

// The run folders kept so far, sorted by name.
std::vector<std::string> backupRuns(const TempServer& server);

// The runs that kept a file `suffix` (".log", ".picks") beside their
// folders, by their folders' names, sorted.
//   besideRuns(server, ".log") == {"20261216-130522 Talmere"}
std::vector<std::string> besideRuns(const TempServer& server, std::string_view suffix);

// The runs still marked as under way (killed part way, or running), by
// the markers ".<run>.unfinished" beside their folders, sorted.
std::vector<std::string> unfinishedRuns(const TempServer& server);

// The host path of `relative` (forward slashes) inside the run folder `run`.
//   backupOf(server, run, "Envir/Merchant.txt")
std::string backupOf(const TempServer& server, const std::string& run, std::string_view relative);

// The log line that tells where the run folder `run` lies.
//   expectedBackupLine("20261216-130522 Talmere") ==
//     backedUpToGbk + backupFolderGbk + "\\20261216-130522 Talmere\r\n"
Text expectedBackupLine(const std::string& run);

// True when `run` is the folder name of a run of `tool` started between
// the local times `before` and `after`: "YYYYMMDD-HHMMSS <tool>", or the
// same followed by " (n)" for a second run in one second.
bool isRunOf(const std::string& run, std::string_view tool, std::time_t before, std::time_t after);
