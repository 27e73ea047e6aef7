// Backups of the files a tool replaces, so that an operator can undo a
// run: while a backup run is on, every rewrite that replaces an existing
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
// then renamed, so a backup is absent or complete. A rewrite whose backup
// can not be made fails, its target untouched; one whose rewrite fails or
// is abandoned after its backup was made loses the backup again. A new
// file (no old content) and a file whose content does not change (it is
// not replaced) keep nothing.
#pragma once

#include <string_view>

#include "common/text/text.h"

// Starts a backup run of the tool `toolName` (plain ASCII) now: the
// rewrites from here on keep their old files under this run's folder.
// Called when the operator presses a tool's start label.
//   startBackupRun("Talmere")
void startBackupRun(std::string_view toolName);

// Ends the backup run: rewrites from here on keep nothing, and
// backupRunFolder is empty again.
void endBackupRun();

// Where the current run kept its backups, relative to the server
// directory, as a GBK text; the empty text when it kept nothing (yet).
//   backupRunFolder() == "转换备份\\20261216-130522 Talmere" (in GBK)
Text backupRunFolder();

// The log line that tells the operator where the current run's backups
// lie, CR LF at its end; the empty text when it kept nothing.
//   backupLogLine() == "已备份到 转换备份\\20261216-130522 Talmere\r\n" (in GBK)
Text backupLogLine();
