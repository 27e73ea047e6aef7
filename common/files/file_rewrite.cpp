// Replacing a data file's content safely: the steps of one rewrite
// (temporary file and locks, see rewrite_steps.h) and the single rewrite
// built on them, openForRewrite, fileWrite and fileClose.
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/rewrite_steps.h"

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// How many times a rewrite tries again to take its temporary file when
// another program changes it in between (a stale one removed, a new one
// taken); past that it counts as held by another program.
constexpr int kTempAttempts = 8;

std::string directoryOf(const std::string& hostFile) {
  const std::size_t slash = hostFile.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostFile.substr(0, slash);
}

std::string tempPathOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return directoryOf(target) + "/." + name + ".tmp";
}

// The file a rewrite replaces: where a symbolic link points, so that the
// link stays and the file it names gets the new content.
std::string resolvedTarget(const std::string& host) {
  struct stat info;
  if (fileSystem().lstat(host.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return host;
  char resolved[PATH_MAX];
  return fileSystem().realpath(host.c_str(), resolved) ? std::string(resolved) : host;
}

// True when the directory exists and its mode has a write bit: one without
// counts as read-only even for a user whom the system would let write.
bool writableDirectory(const std::string& directory) {
  struct stat info;
  return fileSystem().stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_mode & kWriteBits) != 0;
}

// True when `fd` is still the file named `path` (not removed or replaced
// by another program since it was opened).
bool stillNamed(int fd, const std::string& path) {
  struct stat byFd;
  struct stat byPath;
  return fileSystem().fstat(fd, &byFd) == 0 && fileSystem().lstat(path.c_str(), &byPath) == 0 &&
         byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

enum class Taken { Yes, Again, Held };

// Looks at an existing temporary file: a regular file that nobody holds
// locked was left by a killed run and is removed (Again: try to create
// ours). Held when a running program holds it, or when it is something
// else than a regular file (not ours to remove).
Taken removeIfStale(const std::string& temp) {
  const int fd = fileSystem().open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? Taken::Again : Taken::Held;
  struct stat info;
  Taken result = Taken::Held;
  if (fileSystem().fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      fileSystem().flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Held by this lock, it is no other rewrite's; remove it while holding it.
    if (stillNamed(fd, temp)) fileSystem().unlink(temp.c_str());
    result = Taken::Again;
  }
  fileSystem().close(fd);
  return result;
}

// Creates the temporary file and locks it; its descriptor, or -1 when it
// is held by another program or can not be created.
int takeTemp(const std::string& temp) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    const int fd = fileSystem().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      if (removeIfStale(temp) == Taken::Held) return -1;
      continue;
    }
    // Between the creation and the lock another rewrite may have taken
    // the new file for a stale one and removed it: then start again.
    if (fileSystem().flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, temp)) return fd;
    fileSystem().close(fd);
  }
  return -1;
}

// Opens and locks an existing target; -1 when it can not be rewritten,
// with `missing` set when there is no target yet.
int lockTarget(const std::string& target, bool* missing) {
  *missing = false;
  const int fd = fileSystem().open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    // A symbolic link that names nothing is not a missing target.
    struct stat info;
    *missing = errno == ENOENT && fileSystem().lstat(target.c_str(), &info) != 0;
    return -1;
  }
  struct stat info;
  if (fileSystem().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      (info.st_mode & kWriteBits) == 0 || fileSystem().flock(fd, LOCK_EX | LOCK_NB) != 0) {
    fileSystem().close(fd);
    return -1;
  }
  return fd;
}

// Gives the temporary file the permissions and, where allowed, the owner
// of the target it replaces.
bool copyPermissions(int fromFd, int toFd) {
  struct stat info;
  if (fileSystem().fstat(fromFd, &info) != 0) return false;
  fileSystem().fchown(toFd, info.st_uid, info.st_gid);  // only root may give a file away
  return fileSystem().fchmod(toFd, info.st_mode & 07777) == 0;
}

void closeIfOpen(int& fd) {
  if (fd >= 0) fileSystem().close(fd);
  fd = -1;
}

}  // namespace

bool beginRewrite(const Text& path, RewriteSteps& steps) {
  steps = RewriteSteps{};
  if (path.empty()) return false;
  steps.target = resolvedTarget(hostPath(path));
  if (!writableDirectory(directoryOf(steps.target))) return false;
  steps.temp = tempPathOf(steps.target);
  // The temporary file is taken first: holding it keeps every other
  // rewrite of this target out, whether the target exists yet or not.
  steps.tempFd = takeTemp(steps.temp);
  if (steps.tempFd < 0) {
    steps.temp.clear();
    return false;
  }
  bool missing = false;
  steps.targetFd = lockTarget(steps.target, &missing);
  const bool ready = steps.targetFd >= 0 ? copyPermissions(steps.targetFd, steps.tempFd) : missing;
  if (!ready) abandonRewrite(steps);
  return ready;
}

bool writeAll(RewriteSteps& steps, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = fileSystem().write(steps.tempFd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      steps.failed = true;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool putInPlace(RewriteSteps& steps) {
  // Renamed while still locked, so no other rewrite can take the
  // temporary file for a stale one in between.
  if (fileSystem().rename(steps.temp.c_str(), steps.target.c_str()) != 0) {
    abandonRewrite(steps);
    return false;
  }
  steps.temp.clear();
  closeIfOpen(steps.tempFd);
  closeIfOpen(steps.targetFd);
  return true;
}

void abandonRewrite(RewriteSteps& steps) {
  // Removed before its lock goes with the close.
  if (!steps.temp.empty()) fileSystem().unlink(steps.temp.c_str());
  steps.temp.clear();
  closeIfOpen(steps.tempFd);
  closeIfOpen(steps.targetFd);
}

namespace {

// The single rewrites open now; file number n is slots[n - 1]. Those
// still open when the program ends are abandoned: their targets keep
// their old bytes.
struct OpenFileTable {
  std::vector<std::unique_ptr<RewriteSteps>> slots;
  ~OpenFileTable() {
    for (auto& open : slots) {
      if (open) abandonRewrite(*open);
    }
  }
};

OpenFileTable table;

RewriteSteps* find(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

FileNumber addToTable(std::unique_ptr<RewriteSteps> open) {
  for (std::size_t i = 0; i < table.slots.size(); ++i) {
    if (!table.slots[i]) {
      table.slots[i] = std::move(open);
      return static_cast<FileNumber>(i + 1);
    }
  }
  table.slots.push_back(std::move(open));
  return static_cast<FileNumber>(table.slots.size());
}

}  // namespace

FileNumber openForRewrite(const Text& path) {
  auto open = std::make_unique<RewriteSteps>();
  if (!beginRewrite(path, *open)) return 0;
  return addToTable(std::move(open));
}

bool fileWrite(FileNumber file, std::string_view text) {
  RewriteSteps* open = find(file);
  if (open == nullptr || open->failed) return false;
  return writeAll(*open, text);
}

bool fileClose(FileNumber file) {
  RewriteSteps* open = find(file);
  if (open == nullptr) return false;
  // The content reaches the disk before the rename, so whatever happens to
  // the machine the target holds either its old bytes or all of the new
  // ones. The directory is not flushed: that would only make the new name
  // durable sooner, at the cost of a second wait for the disk.
  bool replaced = false;
  if (!open->failed && fileSystem().fsync(open->tempFd) == 0) {
    replaced = putInPlace(*open);
  } else {
    abandonRewrite(*open);
  }
  table.slots[static_cast<std::size_t>(file) - 1].reset();
  return replaced;
}

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const RewriteSteps* open = find(file);
  if (open == nullptr) return false;
  // No lock is taken here (the rewrite holds the exclusive one) and no
  // FIFO is waited for. A target that does not exist holds nothing.
  const int fd = fileSystem().open(open->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT && bytes.empty();
  struct stat info;
  bool same = fileSystem().fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::size_t>(info.st_size) == bytes.size();
  char piece[64 * 1024];
  std::size_t compared = 0;
  while (same) {
    const ssize_t got = fileSystem().read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      same = got == 0 && compared == bytes.size();
      break;
    }
    const auto length = static_cast<std::size_t>(got);
    same = length <= bytes.size() - compared &&
           std::memcmp(piece, bytes.data() + compared, length) == 0;
    compared += length;
  }
  fileSystem().close(fd);
  return same;
}

void abandonRewrite(FileNumber file) {
  RewriteSteps* open = find(file);
  if (open == nullptr) return;
  abandonRewrite(*open);
  table.slots[static_cast<std::size_t>(file) - 1].reset();
}
