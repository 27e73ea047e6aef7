// Entry points of the file layer that only tests call: a look into an open
// rewrite, a close checked against what its content was built from, a
// batch addition by path, a batch's results as plain yes/no, and where a
// backup run lies.
#pragma once

#include <string_view>
#include <vector>

#include "common/files/files.h"

// True when the target of rewrite `file` holds exactly `bytes` now (one
// that does not exist holds none); false for a number naming no rewrite.
bool rewriteTargetHolds(FileNumber file, std::string_view bytes);

// fileClose of a rewrite whose content was built from `builtFrom`, read
// at `stamp`; NotReadable for a number naming no rewrite.
ReplaceOutcome fileCloseIfUnchanged(FileNumber file, const FileStamp& stamp, std::string_view builtFrom);

// addToBatch of the Windows path `path`, whatever the file holds; true
// when it was added.
bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content);

// addToBatch of `path` with what its content was built from.
bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content, const FileStamp& stamp,
                std::string_view builtFrom);

// One result per replacement: true when it is done (replaced or in place).
std::vector<bool> doneEach(const std::vector<Replacement>& results);

// The run's folder relative to the server directory (GBK), once it kept
// a file; else empty.
Text backupRunFolder(const BackupRun& run);
