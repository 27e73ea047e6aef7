// One replacement of a file's content, as state (Replacing) and the steps
// that move it on (replace_steps.cpp, in the order they run): the single
// rewrite (file_rewrite.cpp) and the batch (file_batch.cpp) make the same
// calls; the batch waits for the disk once for all of its files instead
// of flushing each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/files/backup_steps.h"
#include "common/files/files.h"

struct Replacing {
  BackupRunState* run = nullptr;  // null: nothing is kept
  std::string named;   // host paths: the file as the replacement was given it,
  std::string target;  // the file replaced (where a symbolic link leads),
  std::string temp;    // and the temporary file
  FileHandle targetFile = kNoFile;  // the target, held and locked, when no stamp tells what it held
  FileHandle tempFile = kNoFile;    // the temporary file, locked, receiving the content
  FileInfo targetInfo;  // the target as it was stat'ed once, when it exists
  bool targetExists = false;
  FileInfo tempInfo;    // the temporary file as it was created
  // What the content was built from, when told: the stamp of the read and
  // a copy of its bytes (the caller's go away while a batch waits).
  std::optional<FileStamp> fromStamp;
  std::string fromBytes;
  uint64_t written = 0;
  bool sameAsTarget = true;  // what was written is the target's content so far
  std::optional<ReplaceOutcome> ended;  // set once the replacement ended
  Text blocker;
  PendingBackup backup;
};

// Begins the replacement: looks at the target and its directory (what a
// stamp tells is not looked at again); then, unless in a check run, claims
// the temporary name, locks a target that no stamp tells of (its handle
// read to compare) and gives the temporary file the target's permissions.
// False, with `ended` set, when refused. `writable`, when given, is a
// directory known writable (a batch's), and becomes the target's once it
// was found so.
bool beginReplacement(Replacing& r, const std::string& named, const BuiltFrom* from, BackupRunState* run,
                      std::string* writable = nullptr);

// Appends `text` to the temporary file; false, the replacement failed,
// when a write fails.
bool writeContent(Replacing& r, std::string_view text);

// Once every byte is written, ends the replacement where it is not to go
// on to replace the target: the target holds the content already
// (AlreadyInPlace, or ChangedMeanwhile when it no longer holds what the
// content was built from), or a check run, with what it would do
// (WouldReplace, ChangedMeanwhile, BackupNotMade). False when it ended.
bool endUnlessReplacing(Replacing& r);

// Begins keeping the target's old content in the run's backup; false,
// ended (BackupNotMade, or ChangedMeanwhile for a target gone meanwhile),
// when it can not be kept.
bool keepOldFile(Replacing& r);

// Waits until the temporary file is on disk; false when that fails.
bool flushContent(Replacing& r);

// After the content is on disk: puts it in place if the target still
// holds what it was built from. The outcome.
Replacement putInPlace(Replacing& r);

// True when the target holds exactly `bytes` now (one that does not exist
// holds none): the held target through its own handle, anything else that
// took its name opened afresh.
bool targetHolds(const Replacing& r, std::string_view bytes);

// Ends the replacement without touching the target.
void abandon(Replacing& r, ReplaceOutcome outcome);

// The replacement's result once it ended.
Replacement resultOf(const Replacing& r);
