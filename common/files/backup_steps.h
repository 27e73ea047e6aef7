// The steps of keeping one rewrite's old file (backups.h), called by the
// rewrite's own steps (rewrite_steps.h): begun once the new content is
// written and before it is flushed, completed right before the target is
// replaced, kept once it was replaced, dropped when the rewrite is given
// up. Without a backup run, or for a rewrite with nothing to keep, each
// step does nothing and succeeds.
#pragma once

#include <string>

#include "common/files/rewrite_steps.h"

// Keeps the target's old content under the run's folder: a hard link to
// it, or else a copy written to a temporary name there. False when
// neither can be made (the rewrite must then not replace its target).
bool beginBackup(RewriteSteps& steps);

// Puts a copy in place under its own name once it is on disk (a link is
// in place already). False, and the copy removed, when that fails.
bool completeBackup(RewriteSteps& steps);

// The target was replaced: its backup stays.
void keepBackup(RewriteSteps& steps);

// The target was not replaced: its backup, whole or in the making, goes.
void dropBackup(RewriteSteps& steps);

// Of the backup run (backup_run.cpp):

// Sets `path` to the host path under which the old content of the file
// named `named` (the host path the rewrite was given) is kept, its
// directories made (the run's folder first, at its first backup), or to
// the empty string when no backup run is on. False when a directory can
// not be made. Each path given out is settled once by settleBackup.
bool reserveBackupPath(const std::string& named, std::string* path);

// A path given out by reserveBackupPath now holds a kept backup (`kept`)
// or nothing. When the run has kept nothing and awaits nothing more, the
// directories it made go again, so a run that replaced nothing leaves no
// folder.
void settleBackup(bool kept);
