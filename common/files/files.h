// The file primitives: reading a data file whole, listing a directory by
// a wildcard pattern, and replacing a data file's content.
//
// Paths are the programs' Windows paths (".\Envir\Merchant.txt"), mapped
// onto the host by host_paths.h. A rewrite never cuts a data file before
// its new content is safely on disk: openForRewrite writes into a
// temporary file beside the target, under an exclusive lock, and
// fileClose renames it over the target only when every write succeeded.
// Until then, and after any failure, the target keeps its old bytes.
// A target that already holds exactly the new content is left as it is.
// Within a backup run (backups.h) a target that is replaced first keeps
// its old file under the run's folder, and is not replaced when that
// backup can not be made.
//
// Every system call goes through the table in file_system.h, so tests can
// make any of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/text/text.h"

// How a readWholeFile call went, for callers that must not mistake an
// unreadable file for a missing one.
enum class ReadOutcome {
  Read,        // the buffer holds the file's bytes (possibly none)
  Missing,     // no such file
  Unreadable,  // it exists but could not be opened or read, or is a directory
  TooLarge,    // readTextFile only: larger than kTextFileLimit, not read
};

// The whole content of the file at `path`, read while writers are kept
// out; the empty buffer when it can not be read. If fewer bytes arrive
// than the length announced, the buffer holds those that arrived; the
// outcome is then Read when the file merely ended early (it got shorter)
// and Unreadable when a read failed, so a caller can refuse to rewrite a
// file it saw only in part.
//   readWholeFile(".\\Envir\\Merchant.txt")
ByteBuffer readWholeFile(const Text& path);
ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome);

// What tells cheaply whether a file still holds what was read from it:
// its identity, size and modification time, taken from the open file
// before its first byte was read, and when that was (the system clock).
// A stamp that is not `present` tells nothing (the file was not read).
struct FileStamp {
  bool present = false;
  FileIdentity identity;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t takenNs = 0;
};

// readWholeFile that also hands out the stamp of the file it read (left
// not present when nothing was read), for a rewrite built from its bytes.
//   FileStamp stamp; ByteBuffer bytes = readWholeFile(path, &outcome, &stamp);
ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp);

// readWholeFile of a file that its size and first bytes tell whether to
// read at all: `accept` sees the first `headBytes` bytes (all of them in
// a shorter file) and the file's size, and the rest is read only when it
// says yes. A refused file gives the empty buffer, outcome Unreadable, so
// an oversized or damaged file costs no more than its head; a read error
// gives the bytes that arrived, as readWholeFile does.
//   readWholeFileIf(path, 4096, [](std::string_view head, uint64_t size) {
//     return size <= kLimit && headLooksRight(head); }, &outcome)
ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome);

// The largest text file the tools read (a merchant list, a suit file, a
// monster file): 256 MiB. Real ones are at most a few MB.
inline constexpr uint64_t kTextFileLimit = uint64_t{256} << 20;

// readWholeFile of a text file: one larger than kTextFileLimit is refused
// from its size before anything is allocated for it (the empty buffer,
// outcome TooLarge), so a huge or sparse file can not exhaust memory.
// With `stamp`, it hands out the stamp of the file it read.
//   FileStamp stamp; ByteBuffer bytes = readTextFile(path, &outcome, &stamp);
ByteBuffer readTextFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp = nullptr);

// A file opened for rewriting; 0 names no file.
using FileNumber = int32_t;

// Opens `path` for replacing its whole content, exclusively; a missing
// target is created only when fileClose puts its complete content in
// place. Returns 0 when the file can not be opened (empty path, missing
// directory, read-only file or directory, held by another program). The
// target keeps its old bytes until fileClose succeeds. A file whose mode
// has no write bit is read-only even for root; a symbolic link stays and
// the file it names gets the new content. Files still open when the
// program ends are discarded, their targets unchanged.
FileNumber openForRewrite(const Text& path);

// The name (GBK, without its directory: it lies beside the target) of
// the file that made the last openForRewrite or addToBatch refuse: a
// temporary file of that target, left behind, that is not a regular file
// or that another program holds. Empty when the last one was not refused
// for such a file.
//   openForRewrite(".\\Envir\\Merchant.txt") == 0 && rewriteBlockedBy() == ".Merchant.txt.tmp"
Text rewriteBlockedBy();

// Appends `text` to what file `file` will hold. False, with nothing
// written, for a number that names no open file; false after a failed
// write, and then for every later write too: the file is not replaced by
// fileClose, so its content is never missing a piece.
bool fileWrite(FileNumber file, std::string_view text);

// Finishes file `file`: flushes what was written and puts it in place of
// the target, keeping the old file's permissions. True when the target
// now holds exactly the bytes written; false (target untouched) when a
// write or the replacement failed. A number that names no open file is
// ignored and gives false. A target that holds the written bytes already
// is not replaced (true); one that is replaced within a backup run keeps
// its old file first (backups.h), and stays as it was (false) when that
// backup can not be made.
bool fileClose(FileNumber file);

// How a rewrite that knows what its content was built from ended.
enum class RewriteOutcome {
  Replaced,          // the target holds the new content
  Failed,            // a write, the flush or the replacement failed; old bytes kept
  ChangedMeanwhile,  // the target no longer held what the content was built
                     // from (another program changed, replaced or removed
                     // it): it keeps that program's bytes
};

// fileClose of a rewrite whose content was built from `builtFrom`, read
// from the target with `stamp`: after the flush, right before the
// replacement, the target must still hold those bytes, or it is left as
// the other program made it. The stamp decides where it can: the same
// file, size and modification time, that time older than the read by more
// than a file system's coarsest granularity, is unchanged; otherwise the
// target is read and compared with `builtFrom` (a save that left every
// byte as it was loses nothing). A target that is gone holds no bytes.
//   fileCloseIfUnchanged(file, stamp, listRead) == RewriteOutcome::Replaced
RewriteOutcome fileCloseIfUnchanged(FileNumber file, const FileStamp& stamp, std::string_view builtFrom);

// True when the target of rewrite `file` holds exactly `bytes` now (a
// target that does not exist holds none), compared a piece at a time.
// The rewrite's exclusive lock keeps other rewrites out meanwhile, so a
// caller that built the new content from `bytes` can make sure nobody
// changed the target since, before fileClose puts the new content in
// place. The target is opened afresh by its path: an editor that saved
// by renaming a new file into place has changed what the path names.
// False when it can not be read, and for a number that names no open file.
bool rewriteTargetHolds(FileNumber file, std::string_view bytes);

// Ends rewrite `file` without touching its target: what was written is
// discarded, a new target stays absent, and the locks are released. A
// number that names no open file is ignored.
void abandonRewrite(FileNumber file);

// Rewrites of many files finished together, with one wait for the disk
// for all of them instead of one per file. Each file is opened, locked
// and refused as by openForRewrite (symbolic links, modes and locks
// alike), its new content goes to its temporary file at once and starts
// on its way to the disk; finishBatch then waits once until every file
// of the batch is on disk and only then renames each over its target.
// Until its rename, and after any failure, a target keeps its old bytes.
// Rewrites still in a batch when it goes away are abandoned.
struct BatchFiles;
struct RewriteBatch {
  RewriteBatch();
  ~RewriteBatch();
  RewriteBatch(const RewriteBatch&) = delete;
  RewriteBatch& operator=(const RewriteBatch&) = delete;
  std::unique_ptr<BatchFiles> files;
};

// Limits of one batch: the files it holds open (two descriptors each, at
// most 1,024 files and never more than half the descriptors the process
// may open) and the bytes written (8 MB), so that the open files, the
// wait for the disk and the time until a caller can report the batch's
// files all stay bounded. Each wait for the disk also waits for whatever
// else is pending on that disk, so fewer, larger batches finish sooner.
std::size_t batchFileLimit();
inline constexpr std::size_t kBatchByteLimit = 8u << 20;

// Adds the rewrite of `path` with the whole `content` to `batch`. False,
// with the target untouched and nothing added, when the file can not be
// opened for rewriting, its content can not be written, or within a
// backup run the old file's backup can not be made (it is made here,
// before the batch's one wait for the disk).
//   addToBatch(batch, ".\Envir\MonUseItems\a.txt", converted)
bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content);

// addToBatch of a content built from `builtFrom`, read from the target
// with `stamp`: finishBatch replaces the target only if it still holds
// those bytes, as fileCloseIfUnchanged does (the batch keeps a copy).
//   addToBatch(batch, path, applyKeywordTable(read), stamp, read)
bool addToBatch(RewriteBatch& batch, const Text& path, std::string_view content, const FileStamp& stamp,
                std::string_view builtFrom);

// True when `batch` has reached one of its limits and should be finished.
bool batchIsFull(const RewriteBatch& batch);

// Waits once until every file of `batch` is on disk, then renames each
// over its target, in the order they were added. One result per file
// added, in that order: true when the target now holds the new content,
// false (old bytes kept) when its flush or rename failed. Leaves the
// batch empty.
std::vector<bool> finishBatch(RewriteBatch& batch);

// finishBatch with each file's outcome: ChangedMeanwhile for a file added
// with what it was built from whose target no longer holds it.
std::vector<RewriteOutcome> finishBatchOutcomes(RewriteBatch& batch);

// One enumeration of directory entries; owned by the caller.
struct FileListing;
struct FileSearch {
  FileSearch();
  ~FileSearch();
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  std::unique_ptr<FileListing> listing;  // null when no listing is open
};

// Ends what `search` held, opens a listing of the directory `pattern`
// names and delivers the first entry that is not a directory and whose
// name matches the last component ("*" any run, "?" one character, ASCII
// letter case ignored): its
// bare name as a GBK text. Entries come in listing order, hidden ones
// included. The empty text when there is none.
//   firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search)
Text firstMatchingFile(const Text& pattern, FileSearch& search);

// The next matching entry of `search`, or the empty text when the listing
// is exhausted (it is then closed) or none is open.
Text nextMatchingFile(FileSearch& search);

// Closes the listing of `search`, if it holds one.
void endFileSearch(FileSearch& search);
