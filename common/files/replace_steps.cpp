// The steps of one replacement, in the order they run (replace_steps.h):
// claim the temporary name, lock the target, write, same bytes already?
// done; keep the old file in the run's backup; flush; still what it was
// built from? replace. Each is a plain call on the state; no step knows
// more of the backup than its host path and open file.
#include "common/files/replace_steps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/files/host_paths.h"
#include "common/files/temp_name.h"

namespace {

// How many times a replacement tries again to take its temporary file
// when another program changes it in between; past that it is held.
constexpr int kTempAttempts = 8;

// A file system's coarsest modification time granularity (FAT keeps even
// seconds; others may set finer times from a clock that advances in
// ticks): a file modified less than this before it was read may change
// again without its time changing.
constexpr int64_t kCoarsestTimeNs = 2'000'000'000;

// A lock where the host takes one; on Windows the open's share mode holds.
bool lockFile(FileHandle file, LockKind kind) {
  return fileCalls().lock == nullptr || fileCalls().lock(file, kind);
}

void closeIfOpen(FileHandle& file) {
  if (file != kNoFile) fileCalls().close(file);
  file = kNoFile;
}

// Where a symbolic link points, so that the link stays and the file it
// names gets the new content; `host` itself for anything else.
std::string resolvedTarget(const std::string& host) {
  FileInfo info;
  std::string resolved;
  if (fileCalls().resolveLink == nullptr ||
      fileCalls().statPath(host.c_str(), false, &info) != FileResult::Done ||
      info.kind != FileKind::Link || !fileCalls().resolveLink(host.c_str(), &resolved)) {
    return host;
  }
  return resolved;
}

// Missing or read-only directory: on POSIX one whose mode has no write
// bit is read-only even for a user whom the system would let write.
std::optional<ReplaceOutcome> directoryRefusal(const std::string& directory) {
  FileInfo info;
  const FileResult found = fileCalls().statPath(directory.c_str(), true, &info);
  if (found != FileResult::Done || info.kind != FileKind::Directory) return ReplaceOutcome::NoDirectory;
  if (info.readOnly) return ReplaceOutcome::ReadOnly;
  return std::nullopt;
}

// True when `file` is still the file named `path`.
bool stillNamed(FileHandle file, const std::string& path) {
  FileInfo byHandle;
  FileInfo byPath;
  return fileCalls().stat(file, &byHandle) &&
         fileCalls().statPath(path.c_str(), false, &byPath) == FileResult::Done &&
         byHandle.identity == byPath.identity;
}

enum class Taken { Again, Held };

// An existing temporary file: a regular file that nobody holds was left by
// a killed run and is removed (Again). Held when a running program holds
// it, or when it is not a regular file (not ours to remove). `remove`
// false: only looked at (a check run).
Taken removeIfStale(const std::string& temp, bool remove) {
  FileHandle file = kNoFile;
  const FileResult opened = fileCalls().open(temp.c_str(), OpenMode::ProbeTemp, &file);
  if (opened != FileResult::Done) return opened == FileResult::Missing ? Taken::Again : Taken::Held;
  FileInfo info;
  Taken result = Taken::Held;
  if (fileCalls().stat(file, &info) && info.kind == FileKind::Regular && lockFile(file, LockKind::Exclusive)) {
    // Held by this lock, it is no other replacement's; removed while held.
    if (remove && stillNamed(file, temp)) fileCalls().remove(temp.c_str());
    result = Taken::Again;
  }
  fileCalls().close(file);
  return result;
}

bool end(Replacing& r, ReplaceOutcome outcome) {
  abandon(r, outcome);
  return false;
}

// Takes the temporary name: created new, locked, and still ours (not
// taken for a stale one by another program between creation and lock).
bool claimTemp(Replacing& r) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    const FileResult created = fileCalls().open(r.temp.c_str(), OpenMode::CreateTemp, &r.tempFile);
    if (created == FileResult::Exists) {
      r.tempFile = kNoFile;
      if (removeIfStale(r.temp, true) == Taken::Held) break;
      continue;
    }
    if (created != FileResult::Done) {
      r.tempFile = kNoFile;
      r.temp.clear();
      return end(r, ReplaceOutcome::WriteFailed);
    }
    if (lockFile(r.tempFile, LockKind::Exclusive) && fileCalls().stat(r.tempFile, &r.tempInfo) &&
        r.tempInfo.links > 0) {
      return true;
    }
    closeIfOpen(r.tempFile);
  }
  r.blocker = textNameOf(hostBaseName(r.temp));
  r.temp.clear();
  return end(r, ReplaceOutcome::BlockedByTemporary);
}

// Holds the existing target open and locked, for a replacement that no
// stamp tells what the target held: readers that lock and other programs
// are kept out, and its bytes are compared through this handle.
bool lockTarget(Replacing& r) {
  if (fileCalls().open(r.target.c_str(), OpenMode::RewriteTarget, &r.targetFile) != FileResult::Done) {
    r.targetFile = kNoFile;
    return end(r, ReplaceOutcome::Held);
  }
  FileInfo info;
  if (!fileCalls().stat(r.targetFile, &info) || info.kind != FileKind::Regular) {
    return end(r, ReplaceOutcome::NotRegular);
  }
  if (!lockFile(r.targetFile, LockKind::Exclusive)) return end(r, ReplaceOutcome::Held);
  r.targetInfo = info;
  return true;
}

// True when `file`, read from its start, holds exactly `bytes`.
bool holdsExactly(FileHandle file, std::string_view bytes) {
  FileInfo info;
  if (!fileCalls().stat(file, &info) || info.kind != FileKind::Regular || info.size != bytes.size()) return false;
  std::vector<char> piece(64 * 1024);
  std::size_t compared = 0;
  for (;;) {
    const int64_t got = fileCalls().read(file, compared, piece.data(), piece.size());
    if (got <= 0) return got == 0 && compared == bytes.size();
    const auto length = static_cast<std::size_t>(got);
    if (length > bytes.size() - compared || std::memcmp(piece.data(), bytes.data() + compared, length) != 0) {
      return false;
    }
    compared += length;
  }
}

}  // namespace

// Anything that took the target's name is opened without a lock and
// without waiting.
bool targetHolds(const Replacing& r, std::string_view bytes) {
  FileInfo named;
  const FileResult found = fileCalls().statPath(r.target.c_str(), true, &named);
  if (found == FileResult::Missing) return bytes.empty();
  if (found != FileResult::Done) return false;
  FileInfo held;
  if (r.targetFile != kNoFile && fileCalls().stat(r.targetFile, &held) && held.identity == named.identity) {
    return holdsExactly(r.targetFile, bytes);
  }
  FileHandle fresh = kNoFile;
  if (fileCalls().open(r.target.c_str(), OpenMode::Check, &fresh) != FileResult::Done) return false;
  const bool same = holdsExactly(fresh, bytes);
  fileCalls().close(fresh);
  return same;
}

namespace {

// True when the target still holds what the content was built from: the
// same file, size and modification time, that time older than the read
// by more than the coarsest granularity, tell it without a read; else its
// bytes are compared (a save that left every byte as it was loses nothing).
bool stillBuiltFrom(const Replacing& r) {
  if (!r.fromStamp) return true;
  const FileStamp& stamp = *r.fromStamp;
  // A file read by its own name is looked at by that name: one that a
  // symbolic link replaced meanwhile is changed, the link not followed.
  const bool ownName = stamp.present && !stamp.throughLink;
  FileInfo now;
  const FileResult found = fileCalls().statPath(r.target.c_str(), !ownName, &now);
  if (found == FileResult::Done && now.kind == FileKind::Link) return false;
  // A file that was read and is gone now was removed by another program.
  if (found == FileResult::Missing) return !stamp.present && r.fromBytes.empty();
  if (found == FileResult::Done && stamp.present && now.kind == FileKind::Regular &&
      now.identity == stamp.file.identity && now.size == stamp.file.size &&
      now.modifiedNs == stamp.file.modifiedNs && stamp.file.modifiedNs < stamp.takenNs - kCoarsestTimeNs) {
    return true;
  }
  return targetHolds(r, r.fromBytes);
}

// "The content is already in place": what was written is exactly what the
// target held (as read through its handle, or as it was built from).
bool contentInPlace(const Replacing& r) {
  if (!r.targetExists || !r.sameAsTarget) return false;
  const uint64_t held = r.targetFile != kNoFile ? r.targetInfo.size : r.fromBytes.size();
  return r.written == held;
}

// A check run: what the replacement would do, seen without writing.
bool probeOnly(Replacing& r) {
  FileInfo info;
  const FileResult found = fileCalls().statPath(r.temp.c_str(), false, &info);
  if (found == FileResult::Done && removeIfStale(r.temp, false) == Taken::Held) {
    r.blocker = textNameOf(hostBaseName(r.temp));
    r.temp.clear();
    return end(r, ReplaceOutcome::BlockedByTemporary);
  }
  r.temp.clear();
  return true;  // writeContent then only compares, endUnlessReplacing ends it
}

}  // namespace

bool beginReplacement(Replacing& r, const std::string& named, const BuiltFrom* from, BackupRunState* run,
                      std::string* writable) {
  r.run = run;
  r.named = named;
  if (from != nullptr) {
    r.fromStamp = from->stamp;
    r.fromBytes = std::string(from->bytes);
  }
  const bool stamped = from != nullptr && from->stamp.present;
  // A stamp is the one stat of the target, kept from its read.
  r.target = stamped && !from->stamp.throughLink ? named : resolvedTarget(named);
  if (named.empty()) return end(r, ReplaceOutcome::NoDirectory);
  const std::string directory = hostDirectoryOf(r.target);
  if (writable == nullptr || *writable != directory) {
    if (const auto refusal = directoryRefusal(directory)) return end(r, *refusal);
    if (writable != nullptr) *writable = directory;
  }
  if (stamped) {
    r.targetInfo = from->stamp.file;
    r.targetExists = true;
  } else {
    const FileResult found = fileCalls().statPath(r.target.c_str(), true, &r.targetInfo);
    // A symbolic link that names nothing is no missing target.
    FileInfo link;
    if (found == FileResult::Missing &&
        fileCalls().statPath(r.target.c_str(), false, &link) == FileResult::Done) {
      return end(r, ReplaceOutcome::NotReadable);
    }
    if (found != FileResult::Done && found != FileResult::Missing) return end(r, ReplaceOutcome::NotReadable);
    r.targetExists = found == FileResult::Done;
  }
  if (r.targetExists && r.targetInfo.kind != FileKind::Regular) return end(r, ReplaceOutcome::NotRegular);
  if (r.targetExists && r.targetInfo.readOnly) return end(r, ReplaceOutcome::ReadOnly);
  r.temp = tempPathOf(r.target);
  if (run != nullptr && run->checking) return probeOnly(r);
  // The temporary name is taken first: holding it keeps every other
  // replacement of this target out, whether the target exists yet or not.
  if (!claimTemp(r)) return false;
  if (r.targetExists && !stamped && !lockTarget(r)) return false;
  // The new file keeps the old one's permissions; copied only where the
  // creation gave it others.
  if (r.targetExists &&
      (r.tempInfo.permissions != r.targetInfo.permissions || r.tempInfo.owner != r.targetInfo.owner) &&
      !fileCalls().setPermissions(r.tempFile, r.targetInfo)) {
    return end(r, ReplaceOutcome::WriteFailed);
  }
  return true;
}

bool writeContent(Replacing& r, std::string_view text) {
  if (r.ended) return false;
  // Is it still what the target holds there?
  if (r.sameAsTarget) {
    if (!r.targetExists) {
      r.sameAsTarget = false;
    } else if (r.targetFile == kNoFile && r.fromStamp) {
      r.sameAsTarget = r.written + text.size() <= r.fromBytes.size() &&
                       std::memcmp(r.fromBytes.data() + r.written, text.data(), text.size()) == 0;
    } else if (r.targetFile == kNoFile || r.written + text.size() > r.targetInfo.size) {  // nothing to compare with
      r.sameAsTarget = false;
    } else {
      std::vector<char> piece(text.size());
      std::size_t compared = 0;
      while (r.sameAsTarget && compared < text.size()) {
        const int64_t got = fileCalls().read(r.targetFile, r.written + compared, piece.data(), text.size() - compared);
        r.sameAsTarget = got > 0 && std::memcmp(piece.data(), text.data() + compared, static_cast<std::size_t>(got)) == 0;
        if (got > 0) compared += static_cast<std::size_t>(got);
      }
    }
  }
  r.written += text.size();
  if (r.tempFile == kNoFile) return true;  // a check run writes nothing
  for (std::size_t done = 0; done < text.size();) {
    const int64_t wrote = fileCalls().write(r.tempFile, text.data() + done, text.size() - done);
    if (wrote <= 0) return end(r, ReplaceOutcome::WriteFailed);
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool endUnlessReplacing(Replacing& r) {
  if (r.ended) return false;
  if (contentInPlace(r)) {
    return end(r, stillBuiltFrom(r) ? ReplaceOutcome::AlreadyInPlace : ReplaceOutcome::ChangedMeanwhile);
  }
  if (r.run != nullptr && r.run->checking) {
    if (!stillBuiltFrom(r)) return end(r, ReplaceOutcome::ChangedMeanwhile);
    // A file that exists would keep its old content first.
    return end(r, r.targetExists && !backupsFolderUsable() ? ReplaceOutcome::BackupNotMade
                                                           : ReplaceOutcome::WouldReplace);
  }
  return true;
}

bool keepOldFile(Replacing& r) {
  if (r.ended) return false;
  if (r.run != nullptr && r.targetExists &&
      !beginBackup(*r.run, r.named, r.target, r.targetFile, &r.backup)) {
    // A file removed or replaced meanwhile has no old content to keep.
    return end(r, stillBuiltFrom(r) ? ReplaceOutcome::BackupNotMade : ReplaceOutcome::ChangedMeanwhile);
  }
  // No early write-back request: the flush (a batch's one syncfs) writes
  // the pages as soon, one call less per file.
  return true;
}

bool flushContent(Replacing& r) {
  if (r.ended) return false;
  return fileCalls().flush(r.tempFile) || end(r, ReplaceOutcome::FlushFailed);
}

Replacement putInPlace(Replacing& r) {
  if (r.ended) return resultOf(r);
  // Looked at last, right before the replacement, so that an edit made
  // while the content was written and flushed is seen.
  if (!stillBuiltFrom(r)) {
    abandon(r, ReplaceOutcome::ChangedMeanwhile);
  } else if (r.run != nullptr && !completeBackup(*r.run, r.backup)) {
    abandon(r, ReplaceOutcome::BackupNotMade);
  } else {
    // The target is let go first: Windows renames nothing over a file
    // that is held open. Where the host's replacement takes a held file
    // (POSIX), the temporary file is renamed while still held, so no other
    // replacement can take it for a stale one in between; on Windows
    // ReplaceFileW opens it without sharing, so it is let go right before.
    closeIfOpen(r.targetFile);
    if (!fileCalls().replacesHeldFile) closeIfOpen(r.tempFile);
    if (!fileCalls().replace(r.temp.c_str(), r.target.c_str())) {
      // A temporary file let go is removed only while it is still the
      // file this replacement made: the same file (a number a removed
      // file's successor may get again) with the bytes written to it.
      if (r.tempFile == kNoFile && !r.temp.empty()) {
        FileInfo now;
        if (fileCalls().statPath(r.temp.c_str(), false, &now) == FileResult::Done &&
            now.kind == FileKind::Regular && now.identity == r.tempInfo.identity && now.size == r.written) {
          fileCalls().remove(r.temp.c_str());
        }
        r.temp.clear();
      }
      abandon(r, ReplaceOutcome::ReplaceFailed);
    } else {
      r.temp.clear();
      closeIfOpen(r.tempFile);
      if (r.run != nullptr) settleBackup(*r.run, r.backup, true);
      r.ended = ReplaceOutcome::Replaced;
    }
  }
  return resultOf(r);
}

void abandon(Replacing& r, ReplaceOutcome outcome) {
  if (r.ended) return;
  if (r.run != nullptr) settleBackup(*r.run, r.backup, false);
  // Removed before it is let go with the close.
  if (!r.temp.empty() && r.tempFile != kNoFile) fileCalls().remove(r.temp.c_str());
  r.temp.clear();
  closeIfOpen(r.tempFile);
  closeIfOpen(r.targetFile);
  r.ended = outcome;
}

Replacement resultOf(const Replacing& r) {
  return {r.ended.value_or(ReplaceOutcome::WriteFailed), r.blocker};
}
