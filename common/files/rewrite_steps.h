// The steps of a safe rewrite, shared by the single rewrite
// (openForRewrite, fileWrite, fileClose) and the batch of rewrites.
//
// A rewrite of a target writes into the temporary file ".<name>.tmp"
// beside it (for a name too long for that, its start and a hash of the
// whole name: ".<start>~<hash>.tmp"), which the rewrite holds under an
// exclusive lock (on Windows: open, sharing only its removal and
// renaming) from its creation until it has been renamed over the target
// or removed. So:
//   - two rewrites of one target never run at once: the second finds the
//     temporary file locked and is refused;
//   - a temporary file that nobody holds locked is left over from a run
//     that was killed, and the next rewrite of that target removes it;
//   - a target that did not exist is not created before its complete
//     content is renamed into place; one that exists is locked too (on
//     Windows: held open without sharing), so readers (who take a shared
//     lock) and this rewrite keep each other out.
// The name ends in ".tmp", so a temporary file never matches "*.txt".
// A target whose content would not change is not replaced, and a target
// that is replaced keeps its old file under the backup run's folder
// (backups.h, backup_steps.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/text/text.h"

struct RewriteSteps {
  FileHandle targetFile = kNoFile;  // the existing target, locked; kNoFile for a new target
  FileHandle tempFile = kNoFile;  // the temporary file, locked, receiving the content
  std::string named;  // host paths: the target as the rewrite was given it,
  std::string target;  // the file replaced (where a symbolic link leads),
  std::string temp;    // and the temporary file
  bool failed = false;  // a write failed: the target must not be replaced
  uint64_t targetSize = 0;  // the existing target's size when opened
  uint64_t written = 0;     // bytes written to the temporary file
  bool sameAsTarget = true;  // what was written is the target's content so far
  std::string backup;      // host path of the target's backup, when one is kept
  std::string backupTemp;  // and of its copy in the making, when it is copied
  FileHandle backupFile = kNoFile;  // that copy, open
};

// The one temporary file of the host path `target`: ".<name>.tmp" beside it.
//   tempPathOf("./Envir/Merchant.txt") == "./Envir/.Merchant.txt.tmp"
std::string tempPathOf(const std::string& target);

// Opens the rewrite of `path`: refuses (false, nothing changed but stale
// temporary files removed) an empty path, a missing or read-only
// directory, a target that is not a regular file or is read-only, and a
// target held by another program (for reading or rewriting). A symbolic
// link stays and the file it names is rewritten.
bool beginRewrite(const Text& path, RewriteSteps& steps);

// Appends `text` to the temporary file. False, and the rewrite failed,
// when a write fails.
bool writeAll(RewriteSteps& steps, std::string_view text);

// True when the target of `steps` holds exactly `bytes` now (a target
// that does not exist holds none): the held target is read through its
// own handle, anything else that took its name is opened afresh.
bool targetHolds(const RewriteSteps& steps, std::string_view bytes);

// True when the target of `steps` still holds `builtFrom`, read with
// `stamp`: decided by the stamp where it can, else by targetHolds
// (rewrite_check.cpp).
bool targetUnchanged(const RewriteSteps& steps, const FileStamp& stamp, std::string_view builtFrom);

// True when the target exists and what was written is exactly its
// content: putInPlace then leaves it as it is.
bool writtenIsTarget(const RewriteSteps& steps);

// Lets the target go and renames the temporary file over it, still
// holding the temporary file, then closes that; the target's backup is
// completed before and kept after. The content must have been flushed to
// disk before. False, and the temporary file and the backup removed, when
// the backup or the rename fails. An unchanged target is not replaced:
// true, the temporary file removed.
bool putInPlace(RewriteSteps& steps);

// Removes the temporary file and the backup and closes the files; the
// target keeps its old bytes (a new target stays absent).
void abandonRewrite(RewriteSteps& steps);
