// Backups of the files a tool replaces, so that an operator can undo a
// run: within a backup run (files.h), every replacement that replaces an existing
// file first keeps the file's previous content under the server
// directory (the current directory), in ".\转换备份\<run>\" at the same
// relative path:
//   .\转换备份\20261216-130522 Talmere\Envir\MonUseItems\祖玛卫士.txt
// <run> is the local date and time the run started and the tool's name;
// a run that finds that folder taken (two runs in one second) takes
// "<run> (2)", "<run> (3)", ... The folder is made at the first backup,
// so a run that replaces nothing makes none. Copying a run's folder over
// the server directory puts its files back; nothing here deletes a
// backup that belongs to a replaced file.
//
// The old content is kept by a hard link to the old file, made before the
// new content takes its name, or where the file system refuses the link
// by a copy written to a temporary name in the backup folder, flushed and
// then renamed, so a backup is absent or complete. A replacement whose backup
// can not be made fails, its target untouched; one whose replacement fails or
// is abandoned after its backup was made loses the backup again. A new
// file (no old content) and a file whose content does not change (it is
// not replaced) keep nothing.
//
// Keeping one replaced file's old content in its backup run:
// given a host path and, where the caller holds it, the open file, and
// nothing of the replacement that asks. Begun before the new content is
// flushed, completed right before the file is replaced, then settled:
// kept when it was replaced, dropped otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/run_name.h"
#include "common/text/text.h"

// A run folder is marked as under way by an empty file beside it,
// ".<run>.unfinished" in 转换备份 (outside the folder, so that copying
// the folder back never copies it), made with the folder and removed when
// the run ends. A run killed part way leaves its marker: the next run of
// the same tool clears that folder of what is no backup (below).
struct BackupRunState {
  bool checking = false;  // a check run: nothing is kept, nothing written
  Text name;              // "<date>-<time> <tool>", as the run started
  Text folder;            // "转换备份\<name>[ (n)]" once made, else empty
  std::string hostFolder;
  std::string hostMarker;  // "转换备份\.<name>[ (n)].unfinished" while the run is under way
  std::vector<std::string> madeDirectories;  // host paths, in the order made
  int pending = 0;        // backups begun and not yet settled
  int kept = 0;
  int keptBeside = 0;     // files kept beside the folder (BackupRun::keepBeside)
  Text clearingLog;       // what the clearing of killed runs left alone, for the log
};

// One backup under way: where it goes, and a copy in the making.
struct PendingBackup {
  std::string path;      // host path of the backup; empty: none begun
  std::string copyTemp;  // the copy's temporary name, while it is written
  FileHandle copy = kNoFile;
};

// Keeps the old content of the file `target` (host path) under the run's
// folder, at the place of `named` (the path the replacement was given): a
// hard link, or else a copy read through `open` (the target opened by the
// caller, or kNoFile to open it here), written to a temporary name there
// and started to the disk. A backup kept by an earlier replacement of the
// run stays (the oldest content). False when none can be made.
bool beginBackup(BackupRunState& run, const std::string& named, const std::string& target, FileHandle open,
                 PendingBackup* backup);

// A check run's look at the folder of all backups, making nothing: false
// when ".\转换备份" exists and is no directory or is read-only, so that no
// backup could be made in it.
bool backupsFolderUsable();

// Puts a copy under its own name once it is on disk (a link is in place
// already). False, and the copy gone, when that fails.
bool completeBackup(BackupRunState& run, PendingBackup& backup);

// The host path of the folder of all backups, ".\转换备份" (its GBK name:
// backupsFolderName(), files.h).
std::string hostBackupsFolder();

// Clears the folders of earlier runs of `toolName` that did not finish,
// in the folder of all backups (host path `backups`, shown in log lines as
// `shownBackups`, GBK): a marker counts only in the exact form of a run of that tool
// (run_name.h) and beside a folder of that name. Inside, only a regular
// file that is the live file itself (the same file as the one at its
// relative path in the server directory, neither looked at through a
// link: a link made for a file the run never replaced) and a copy cut
// off under the exact temporary name (temp_name.h) of such a place go,
// then each directory that emptied, the run folder, and the marker.
// Nothing else is removed, and a link (a run folder or any entry in it)
// is never followed; the log lines of links left alone come back (GBK,
// each ending in CR LF).
Text clearUnfinishedRuns(std::string_view toolName, const std::string& backups, const Text& shownBackups);

// Makes the run's own folder, a new one, "<name>", else "<name> (2)",
// ..., with the permissions and owner of the server directory, and its
// marker beside it; the folder of all backups, when this run makes it,
// takes them too. False when none can be made.
bool makeRunFolder(BackupRunState& run);

// Ends the run: its marker goes.
void finishRun(BackupRunState& run);

// The target was replaced (`kept`: the backup stays) or not (it goes).
// When the run has kept nothing and awaits nothing, the directories it
// made go again: a run that replaced nothing leaves no folder.
void settleBackup(BackupRunState& run, PendingBackup& backup, bool kept);
