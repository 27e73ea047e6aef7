// The file layer the tools call: reading a text file, listing a directory
// by a wildcard pattern, and replacing a file's content within a backup
// run. Paths are the programs' Windows paths (".\Envir\Merchant.txt"),
// mapped onto the host by host_paths.h; an entry a listing delivered
// carries its own host entry. A replacement never cuts a file before its
// new content is on disk, keeps the old file in the run's backup first,
// and leaves a file that another program changed meanwhile as that
// program made it (docs/rewrite-steps.md).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_system.h"
#include "common/text/text.h"

enum class ReadOutcome {
  Read,        // the buffer holds the file's bytes (possibly none)
  Missing,     // no such file
  Unreadable,  // it could not be opened or read whole, or is a directory
  NotRegular,  // a named pipe or a device: never read, never waited on
  Held,        // another program holds it for writing
  TooLarge,    // readTextFile: larger than kTextFileLimit, not read
  Link,        // readTextFile of a listed entry: a symbolic link (on Windows
               // a reparse point), not followed, never read
};

// What tells cheaply whether a file still holds what was read from it:
// the open file's identity, size, times and permissions before its first
// byte was read, and when that was. Not `present`: nothing was read.
struct FileStamp {
  bool present = false;
  FileInfo file;
  int64_t takenNs = 0;
  bool throughLink = false;  // the path is a symbolic link to that file
};

// An entry a listing delivered: the name the tool shows (GBK, "a~2.txt"
// for the second entry whose name gives the same text) and its host path.
struct ListedFile {
  Text name;
  std::string host;
};

// The whole file, read while writers are kept out; on a failed read the
// bytes that arrived (outcome Unreadable), on an early end those there
// were (Read). With `stamp`, the stamp it was read at.
ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome = nullptr, FileStamp* stamp = nullptr);
// readWholeFile that reads past the first `headBytes` only when `accept`
// takes that head and the size; refused: empty, Unreadable.
ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome);
// readWholeFile of a text file: one larger than kTextFileLimit (256 MiB)
// is refused from its size (TooLarge) before anything is allocated. A
// path's symbolic link is followed (the operator named that file); a
// listed entry is only its name: a link there is not followed (Link).
inline constexpr uint64_t kTextFileLimit = uint64_t{256} << 20;
ByteBuffer readTextFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp = nullptr);
ByteBuffer readTextFile(const ListedFile& file, ReadOutcome* outcome, FileStamp* stamp = nullptr);

// One listing of a directory; owned by the caller.
struct FileListing;
struct FileSearch {
  FileSearch();
  ~FileSearch();
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  std::unique_ptr<FileListing> listing;  // null when no listing is open
};
// The first entry of the directory `pattern` names that is no directory
// and matches its last component ("*", "?", ASCII case ignored), in
// listing order, hidden ones included; the name is empty when none is.
//   firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search).name
ListedFile firstMatchingFile(const Text& pattern, FileSearch& search);
ListedFile nextMatchingFile(FileSearch& search);  // empty name: exhausted, closed
void endFileSearch(FileSearch& search);

// A backup run, made by a tool at its start label and given to each of
// its replacements: a replaced file's old content is kept first under
// ".\转换备份\<date>-<time> <tool>\" at the same relative path (backup_steps.h).
// A check run writes nothing: its replacements only tell what they would do.
// Starting a run first clears the folders of the same tool's runs that
// were killed part way of what is no backup; a run is marked as under
// way until it is finished (or goes away).
struct BackupRunState;
struct BackupRun {
  static BackupRun start(std::string_view toolName);  // "Talmere": plain ASCII
  static BackupRun check();
  BackupRun(BackupRun&&) noexcept;
  BackupRun& operator=(BackupRun&&) noexcept;
  ~BackupRun();
  bool checking() const;
  // The run has ended: it no longer counts as under way.
  void finish();
  // "已备份到 转换备份\<run>\r\n" (GBK) once it kept a file, else empty.
  Text logLine() const;
  // "转换备份\<run>" (GBK): the run's folder, or the one it would make
  // when none is made yet (for saying where a backup could not be made);
  // "转换备份" for a check run.
  Text folderName() const;
  std::unique_ptr<BackupRunState> state;

 private:
  BackupRun();
};

enum class ReplaceOutcome {
  Replaced,          // the file holds the new content; its old one is kept
  AlreadyInPlace,    // the file held the new content already: left as it was
  WouldReplace,      // a check run: it would be replaced
  ChangedMeanwhile,  // it no longer held what the content was built from
  NoDirectory, NotReadable, ReadOnly, Held, NotRegular,
  BlockedByTemporary,  // a temporary file beside it (see `blocker`)
  BackupNotMade, WriteFailed, FlushFailed, ReplaceFailed,
};
struct Replacement {
  ReplaceOutcome outcome = ReplaceOutcome::NotReadable;
  Text blocker;  // BlockedByTemporary: the name of that file, beside it
  bool done() const { return outcome == ReplaceOutcome::Replaced || outcome == ReplaceOutcome::AlreadyInPlace; }
};

// What a content was built from: the bytes read at `stamp`. Right before
// the replacement the file must still hold them.
struct BuiltFrom {
  FileStamp stamp;
  std::string_view bytes;
};

// Replaces the content of `path` by `content`; `from` null: whatever the
// file holds (a file that does not exist is created).
Replacement replaceFile(const Text& path, std::string_view content, const BuiltFrom* from, BackupRun& run);

// The single rewrite written a piece at a time: 0 when refused; fileClose
// true when the target then holds exactly the bytes written. Without a
// run (null) a replaced file keeps nothing.
using FileNumber = int32_t;
FileNumber openForRewrite(const Text& path, BackupRun* run = nullptr);
bool fileWrite(FileNumber file, std::string_view text);
bool fileClose(FileNumber file);
void abandonRewrite(FileNumber file);

// Replacements finished together with one wait for the disk: each is
// written when added, and finishBatch waits once, then puts each in place.
struct BatchFiles;
struct RewriteBatch {
  explicit RewriteBatch(BackupRun* run = nullptr);  // null: keeps nothing
  ~RewriteBatch();  // replacements still in it are abandoned
  RewriteBatch(const RewriteBatch&) = delete;
  RewriteBatch& operator=(const RewriteBatch&) = delete;
  std::unique_ptr<BatchFiles> files;
};
// Adds the replacement of `file` (`from` as for replaceFile); false, with
// `ended` telling why, when it ended already (refused, or in place).
bool addToBatch(RewriteBatch& batch, const ListedFile& file, std::string_view content, const BuiltFrom* from,
                Replacement* ended);
// Limits of one batch, so that its open files, its wait for the disk and
// the time until its files are logged stay bounded: at most 1,024 files
// (two descriptors each, never more than half of those the process may
// open) and 8 MB.
bool batchIsFull(const RewriteBatch& batch);
std::size_t batchFileLimit();
inline constexpr std::size_t kBatchByteLimit = 8u << 20;
std::vector<Replacement> finishBatch(RewriteBatch& batch);  // one per file added, in order
