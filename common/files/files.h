// The file layer the tools call: reading a text file, listing a directory
// by a wildcard pattern, and replacing a file's content within a backup
// run. Paths are the programs' Windows paths (".\Envir\Merchant.txt"),
// mapped onto the host by host_paths.h. How a replacement reaches the
// disk: docs/rewrite-steps.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/file_info.h"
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

// What tells cheaply whether a file still holds what was read from it.
// Not `present`: nothing was read.
struct FileStamp {
  bool present = false;
  FileInfo file;
  int64_t takenNs = 0;
  bool throughLink = false;  // the path is a symbolic link to that file
};

// An entry a listing delivered: the name the tool shows (GBK, "a~2.txt"
// for a second entry whose name gives the same text) and its host path.
struct ListedFile {
  Text name;
  std::string host;
};

// The whole file, read while writers are kept out, when `accept` takes its
// first `headBytes` and its size; refused: empty, Unreadable. With `stamp`,
// the stamp it was read at.
ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome, FileStamp* stamp = nullptr);
// The whole text file; one larger than kTextFileLimit is refused from its
// size (TooLarge) before anything is allocated. A path's symbolic link is
// followed (the operator named that file); a listed entry is only its
// name: a link there is not followed (Link).
//   ByteBuffer bytes = readTextFile(file, &outcome, &stamp);
inline constexpr uint64_t kTextFileLimit = uint64_t{256} << 20;
ByteBuffer readTextFile(const Text& path, ReadOutcome* outcome, FileStamp* stamp = nullptr);
ByteBuffer readTextFile(const ListedFile& file, ReadOutcome* outcome, FileStamp* stamp = nullptr);

// One listing of a directory, owned by the caller.
struct FileListing;
struct FileSearch {
  FileSearch();
  ~FileSearch();
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  std::unique_ptr<FileListing> listing;  // null when no listing is open
};
// The entries of the directory `pattern` names that are no directory and
// match its last component ("*", "?", ASCII case ignored), in listing
// order; an empty name: none (more), the listing closed.
//   firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search).name
ListedFile firstMatchingFile(const Text& pattern, FileSearch& search);
ListedFile nextMatchingFile(FileSearch& search);

// A backup run, made by a tool at its start label and given to each of
// its replacements, which keep the old content under
// ".\转换备份\<date>-<time> <tool>\" first. A check run writes nothing.
// Starting a run clears what is no backup from the folders of the same
// tool's runs that were killed part way; a run counts as under way until
// it is finished (or goes away).
struct BackupRunState;
struct BackupRun {
  static BackupRun start(std::string_view toolName);  // "Talmere": plain ASCII
  static BackupRun check();
  BackupRun(BackupRun&&) noexcept;
  BackupRun& operator=(BackupRun&&) noexcept;
  ~BackupRun();
  bool checking() const;  // made by check(): writes nothing
  void finish();  // the run has ended: no longer under way
  // "已备份到 转换备份\<run>\r\n" (GBK) once it kept a file, after the
  // lines of links that the clearing of killed runs left alone.
  Text logLine() const;
  // "转换备份\<run>" (GBK): the run's folder, or the one it would make;
  // "转换备份" for a check run. For saying where a backup was not made.
  Text folderName() const;
  // Writes ".\转换备份\<run><suffix>" beside the run's folder, durably,
  // replacing what an earlier call of this run wrote there; makes the
  // run's folder and its marker first when no backup has yet. A check run
  // writes nothing. False when it could not be written.
  //   run.keepBeside(".log", runLogText(getText(logBox), messages))
  bool keepBeside(std::string_view suffix, std::string_view bytes);
  // Whether the run has a folder to show for itself: it kept a backup or
  // something beside its folder.
  bool madeFolder() const;
  std::unique_ptr<BackupRunState> state;

 private:
  BackupRun();
};

// "转换备份" (GBK): the folder of all backups, as a program path names it
// below the server directory (".\\" + backupsFolderName() + "\\*.picks").
Text backupsFolderName();

// A run's log as it is kept beside its folder: the log box's text, then
// every message shown, each on lines of its own, ending in CR LF.
//   runLogText("a", {{"b"}}) == "a\r\nb\r\n"
Text runLogText(std::string_view logText, std::span<const Text> messages = {});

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

// What a content was built from: the bytes read at `stamp`.
struct BuiltFrom {
  FileStamp stamp;
  std::string_view bytes;
};

// Replaces the content of `path` by `content` if the file still holds
// `from` (null: whatever it holds; a missing file is created).
//   replaceFile(path, viewText(outputBufferBox), &from, run).done()
Replacement replaceFile(const Text& path, std::string_view content, const BuiltFrom* from, BackupRun& run);

// Replacements finished together with one wait for the disk: each is
// written when added; finishBatch waits once, then puts each in place.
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
// Full at batchFileLimit() files (two descriptors each, at most half of
// the process's) or kBatchByteLimit bytes, so its wait stays bounded.
bool batchIsFull(const RewriteBatch& batch);
std::size_t batchFileLimit();
inline constexpr std::size_t kBatchByteLimit = 8u << 20;
std::vector<Replacement> finishBatch(RewriteBatch& batch);  // one per file added, in order
