// Entry points of the file layer that only tests call: the whole read of
// any file, the rewrite written a piece at a time (file numbers of a table
// of open rewrites), a look into an open rewrite, a close checked against
// what its content was built from, a batch addition by path, a batch's
// results as plain yes/no, where a backup run lies, and the early end of a
// search.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/files/files.h"

// readWholeFileIf that takes every file, whatever its size; on a failed
// read the bytes that arrived (Unreadable), on an early end those there
// were (Read).
ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome = nullptr, FileStamp* stamp = nullptr);

// The single rewrite written a piece at a time: 0 when refused; fileClose
// true when the target then holds exactly the bytes written. Without a
// run (null) a replaced file keeps nothing. Rewrites still open when the
// program ends are abandoned.
//   FileNumber file = openForRewrite(".\\Envir\\Merchant.txt");
//   fileWrite(file, "new"); fileClose(file);
using FileNumber = int32_t;
FileNumber openForRewrite(const Text& path, BackupRun* run = nullptr);
bool fileWrite(FileNumber file, std::string_view text);
bool fileClose(FileNumber file);
void abandonRewrite(FileNumber file);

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

// Ends `search` before its listing ran out (as its end does).
void endFileSearch(FileSearch& search);
