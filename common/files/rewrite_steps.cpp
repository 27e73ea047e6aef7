// The steps of one safe rewrite (see rewrite_steps.h): taking the
// temporary file, removing a stale one, locking the target, writing, and
// putting the new content in place or abandoning it.
#include "common/files/rewrite_steps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/host_paths.h"

namespace {

// How many times a rewrite tries again to take its temporary file when
// another program changes it in between (a stale one removed, a new one
// taken); past that it counts as held by another program.
constexpr int kTempAttempts = 8;

// The file a rewrite replaces: where a symbolic link points, so that the
// link stays and the file it names gets the new content.
std::string resolvedTarget(const std::string& host) {
  FileInfo info;
  std::string resolved;
  if (fileSystem().resolveLink == nullptr ||
      fileSystem().statPath(host.c_str(), false, &info) != FileResult::Done ||
      info.kind != FileKind::Link || !fileSystem().resolveLink(host.c_str(), &resolved)) {
    return host;
  }
  return resolved;
}

// True when the directory exists and is not read-only: on POSIX one whose
// mode has no write bit counts as read-only even for a user whom the
// system would let write.
bool writableDirectory(const std::string& directory) {
  FileInfo info;
  return fileSystem().statPath(directory.c_str(), true, &info) == FileResult::Done &&
         info.kind == FileKind::Directory && !info.readOnly;
}

// True when `file` is still the file named `path` (not removed or replaced
// by another program since it was opened).
bool stillNamed(FileHandle file, const std::string& path) {
  FileInfo byHandle;
  FileInfo byPath;
  return fileSystem().stat(file, &byHandle) &&
         fileSystem().statPath(path.c_str(), false, &byPath) == FileResult::Done &&
         byHandle.identity == byPath.identity;
}

// The host name of the file that blocked the last rewrite begun, if one did.
std::string lastBlocker;

enum class Taken { Again, Held };

// Looks at an existing temporary file: a regular file that nobody holds
// was left by a killed run and is removed (Again: try to create ours).
// Held when a running program holds it, or when it is something else than
// a regular file (not ours to remove).
Taken removeIfStale(const std::string& temp) {
  FileHandle file = kNoFile;
  const FileResult opened = fileSystem().open(temp.c_str(), OpenMode::ProbeTemp, &file);
  if (opened != FileResult::Done) return opened == FileResult::Missing ? Taken::Again : Taken::Held;
  FileInfo info;
  Taken result = Taken::Held;
  if (fileSystem().stat(file, &info) && info.kind == FileKind::Regular &&
      fileSystem().lock(file, LockKind::Exclusive)) {
    // Held by this lock, it is no other rewrite's; remove it while holding it.
    if (stillNamed(file, temp)) fileSystem().remove(temp.c_str());
    result = Taken::Again;
  }
  fileSystem().close(file);
  return result;
}

// Creates the temporary file and locks it; its handle, or kNoFile when it
// can not be created or is held by another program (then noted as the
// blocker).
FileHandle takeTemp(const std::string& temp) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    FileHandle file = kNoFile;
    const FileResult created = fileSystem().open(temp.c_str(), OpenMode::CreateTemp, &file);
    if (created != FileResult::Done) {
      if (created != FileResult::Exists) return kNoFile;
      if (removeIfStale(temp) == Taken::Held) {
        lastBlocker = hostBaseName(temp);
        return kNoFile;
      }
      continue;
    }
    // Between the creation and the lock another rewrite may have taken
    // the new file for a stale one and removed it: then start again.
    if (fileSystem().lock(file, LockKind::Exclusive) && stillNamed(file, temp)) return file;
    fileSystem().close(file);
  }
  lastBlocker = hostBaseName(temp);  // changed by another program at every try
  return kNoFile;
}

// Opens and locks an existing target and tells its size; kNoFile when it
// can not be rewritten, with `missing` set when there is no target yet.
FileHandle lockTarget(const std::string& target, bool* missing, uint64_t* size) {
  *missing = false;
  FileHandle file = kNoFile;
  if (fileSystem().open(target.c_str(), OpenMode::RewriteTarget, &file) != FileResult::Done) {
    // A symbolic link that names nothing is not a missing target.
    FileInfo info;
    *missing = fileSystem().statPath(target.c_str(), false, &info) == FileResult::Missing;
    return kNoFile;
  }
  FileInfo info;
  if (!fileSystem().stat(file, &info) || info.kind != FileKind::Regular || info.readOnly ||
      !fileSystem().lock(file, LockKind::Exclusive)) {
    fileSystem().close(file);
    return kNoFile;
  }
  *size = info.size;
  return file;
}

// The longest name a file system takes (bytes on Linux; Windows counts
// UTF-16 units, never more than the GBK bytes of a name).
constexpr std::size_t kLongestName = 255;

// A short hash of a name: FNV-1a, 32 bits, in eight hex digits.
std::string nameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  constexpr char kHex[] = "0123456789abcdef";
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, hash >>= 4) digits[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
  return digits;
}

void closeIfOpen(FileHandle& file) {
  if (file != kNoFile) fileSystem().close(file);
  file = kNoFile;
}

// Notes whether `text`, about to be written after what was written so
// far, is still the target's content there (read through the rewrite's
// own handle); a target that can not be read counts as different.
void compareWithTarget(RewriteSteps& steps, std::string_view text) {
  if (!steps.sameAsTarget) return;
  if (steps.targetFile == kNoFile || steps.written + text.size() > steps.targetSize) {
    steps.sameAsTarget = false;
    return;
  }
  std::vector<char> piece(std::min<std::size_t>(text.size(), 64 * 1024));
  for (std::size_t compared = 0; compared < text.size();) {
    const int64_t got = fileSystem().read(steps.targetFile, steps.written + compared, piece.data(),
                                          std::min(piece.size(), text.size() - compared));
    if (got <= 0 || std::memcmp(piece.data(), text.data() + compared, static_cast<std::size_t>(got)) != 0) {
      steps.sameAsTarget = false;
      return;
    }
    compared += static_cast<std::size_t>(got);
  }
}

}  // namespace

Text rewriteBlockedBy() { return lastBlocker.empty() ? Text() : textNameOf(lastBlocker); }

// The one temporary file of `target`, beside it: ".<name>.tmp", or when
// that would be longer than a name may be, the name's start cut at a
// character boundary and a hash of the whole name, ".<start>~<hash>.tmp",
// still one name per target.
std::string tempPathOf(const std::string& target) {
  const std::string name = hostBaseName(target);
  std::string temp = "." + name + ".tmp";
  if (temp.size() > kLongestName) {
    const std::size_t room = kLongestName - std::string_view(".~.tmp").size() - 8;
    temp = "." + std::string(hostNamePrefix(name, room)) + "~" + nameHash(name) + ".tmp";
  }
  return hostPathIn(hostDirectoryOf(target), temp);
}

bool beginRewrite(const Text& path, RewriteSteps& steps) {
  steps = RewriteSteps{};
  lastBlocker.clear();
  if (path.empty()) return false;
  steps.named = hostPath(path);
  steps.target = resolvedTarget(steps.named);
  if (!writableDirectory(hostDirectoryOf(steps.target))) return false;
  steps.temp = tempPathOf(steps.target);
  // The temporary file is taken first: holding it keeps every other
  // rewrite of this target out, whether the target exists yet or not.
  steps.tempFile = takeTemp(steps.temp);
  if (steps.tempFile == kNoFile) {
    steps.temp.clear();
    return false;
  }
  bool missing = false;
  steps.targetFile = lockTarget(steps.target, &missing, &steps.targetSize);
  const bool ready = steps.targetFile != kNoFile
                         ? fileSystem().copyIdentity(steps.targetFile, steps.tempFile)
                         : missing;
  if (!ready) abandonRewrite(steps);
  return ready;
}

bool writeAll(RewriteSteps& steps, std::string_view text) {
  compareWithTarget(steps, text);
  steps.written += text.size();
  std::size_t done = 0;
  while (done < text.size()) {
    const int64_t wrote = fileSystem().write(steps.tempFile, text.data() + done, text.size() - done);
    if (wrote <= 0) {
      steps.failed = true;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool writtenIsTarget(const RewriteSteps& steps) {
  return steps.targetFile != kNoFile && steps.sameAsTarget && steps.written == steps.targetSize;
}

bool putInPlace(RewriteSteps& steps) {
  if (writtenIsTarget(steps)) {
    abandonRewrite(steps);
    return true;
  }
  if (!completeBackup(steps)) {
    abandonRewrite(steps);
    return false;
  }
  // The target is let go first: Windows renames nothing over a file that
  // is held open. The temporary file is renamed while still held, so no
  // other rewrite can take it for a stale one in between.
  closeIfOpen(steps.targetFile);
  if (!fileSystem().replace(steps.temp.c_str(), steps.target.c_str())) {
    abandonRewrite(steps);
    return false;
  }
  steps.temp.clear();
  closeIfOpen(steps.tempFile);
  keepBackup(steps);
  return true;
}

void abandonRewrite(RewriteSteps& steps) {
  dropBackup(steps);
  // Removed before it is let go with the close.
  if (!steps.temp.empty()) fileSystem().remove(steps.temp.c_str());
  steps.temp.clear();
  closeIfOpen(steps.tempFile);
  closeIfOpen(steps.targetFile);
}
