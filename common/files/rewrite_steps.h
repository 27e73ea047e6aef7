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
#pragma once

#include <string>
#include <string_view>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/text/text.h"

struct RewriteSteps {
  FileHandle targetFile = kNoFile;  // the existing target, locked; kNoFile for a new target
  FileHandle tempFile = kNoFile;  // the temporary file, locked, receiving the content
  std::string target;  // host paths
  std::string temp;
  bool failed = false;  // a write failed: the target must not be replaced
};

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

// Lets the target go and renames the temporary file over it, still
// holding the temporary file, then closes that. The content must have
// been flushed to disk before. False, and the temporary file removed,
// when the rename fails.
bool putInPlace(RewriteSteps& steps);

// Removes the temporary file and closes both files; the target keeps its
// old bytes (a new target stays absent).
void abandonRewrite(RewriteSteps& steps);
