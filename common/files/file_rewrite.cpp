// Replacing a data file's content safely: openForRewrite, fileWrite,
// fileClose. The new content goes to a temporary file beside the target,
// which holds an exclusive lock throughout; only a complete, flushed
// temporary file is renamed over the target.
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <vector>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"

namespace {

struct OpenFile {
  int targetFd = -1;   // the target, locked exclusively
  int tempFd = -1;     // the temporary file that receives the content
  std::string target;  // host paths
  std::string temp;
  bool failed = false;  // a write failed: the target must not be replaced
  bool created = false; // openForRewrite created the target
};

// Writes still open when the program ends are discarded: the targets
// keep their old bytes.
struct OpenFileTable {
  std::vector<std::unique_ptr<OpenFile>> slots;  // file number n is slots[n - 1]
  ~OpenFileTable();
};

OpenFileTable table;

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

OpenFile* find(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

// Closes both files, removing the temporary one, and frees the entry.
void discard(OpenFile& open) {
  if (open.tempFd >= 0) fileSystem().close(open.tempFd);
  if (!open.temp.empty()) fileSystem().unlink(open.temp.c_str());
  if (open.targetFd >= 0) fileSystem().close(open.targetFd);
  open = OpenFile{};
}

OpenFileTable::~OpenFileTable() {
  for (auto& open : slots) {
    if (open) discard(*open);
  }
}

std::string directoryOf(const std::string& hostFile) {
  const std::size_t slash = hostFile.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostFile.substr(0, slash);
}

// The file a rewrite replaces: where a symbolic link points, so that the
// link stays and the file it names gets the new content.
std::string resolvedTarget(const std::string& host) {
  struct stat info;
  if (fileSystem().lstat(host.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return host;
  char resolved[PATH_MAX];
  return fileSystem().realpath(host.c_str(), resolved) ? std::string(resolved) : host;
}

// Opens (creating it when missing; `created` tells) and locks the target.
// A target or directory whose mode has no write bit counts as read-only,
// even for a user whom the system would let write.
int openTarget(const std::string& target, bool* created) {
  struct stat dirInfo;
  const std::string directory = directoryOf(target);
  if (fileSystem().stat(directory.c_str(), &dirInfo) != 0 || !S_ISDIR(dirInfo.st_mode) ||
      (dirInfo.st_mode & kWriteBits) == 0) {
    return -1;
  }
  *created = true;
  int fd = fileSystem().open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    *created = false;
    fd = fileSystem().open(target.c_str(), O_RDWR | O_CLOEXEC, 0);
  }
  if (fd < 0) return -1;
  struct stat info;
  if (fileSystem().fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      (info.st_mode & kWriteBits) == 0 || fileSystem().flock(fd, LOCK_EX | LOCK_NB) != 0) {
    fileSystem().close(fd);
    return -1;
  }
  return fd;
}

// Creates the temporary file beside `target` with the target's
// permissions and owner; its path goes to `temp`.
int createTemp(const std::string& target, int targetFd, std::string* temp) {
  struct stat info;
  if (fileSystem().fstat(targetFd, &info) != 0) return -1;
  const std::string directory = directoryOf(target);
  const std::string name = target.substr(target.rfind('/') + 1);
  static std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = directory + "/." + name + "." + std::to_string(random() % 1000000000u) + ".tmp";
    const int fd =
        fileSystem().open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Best effort for the owner (only root may give a file away).
    fileSystem().fchown(fd, info.st_uid, info.st_gid);
    if (fileSystem().fchmod(fd, info.st_mode & 07777) != 0) {
      fileSystem().close(fd);
      fileSystem().unlink(temp->c_str());
      break;
    }
    return fd;
  }
  temp->clear();
  return -1;
}

FileNumber addToTable(std::unique_ptr<OpenFile> open) {
  for (std::size_t i = 0; i < table.slots.size(); ++i) {
    if (!table.slots[i]) {
      table.slots[i] = std::move(open);
      return static_cast<FileNumber>(i + 1);
    }
  }
  table.slots.push_back(std::move(open));
  return static_cast<FileNumber>(table.slots.size());
}

void release(FileNumber file) { table.slots[static_cast<std::size_t>(file) - 1].reset(); }

// Flushes a temporary file to disk, then renames it over the target. The
// content is on disk before the rename, so whatever happens to the machine
// the target holds either its old bytes or all of the new ones. The
// directory is not flushed: that would only make the new name durable
// sooner, at the cost of a second disk flush per file (Talmere rewrites
// thousands of files in one run).
bool flushAndReplace(OpenFile& open) {
  if (fileSystem().fsync(open.tempFd) != 0) return false;
  const int tempFd = open.tempFd;
  open.tempFd = -1;
  if (fileSystem().close(tempFd) != 0) return false;
  if (fileSystem().rename(open.temp.c_str(), open.target.c_str()) != 0) return false;
  open.temp.clear();
  return true;
}

// Appends `text` to the temporary file; false (and the rewrite failed)
// when a write fails.
bool writeAll(OpenFile& open, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = fileSystem().write(open.tempFd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      open.failed = true;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

FileNumber openForRewrite(const Text& path) {
  if (path.empty()) return 0;
  auto open = std::make_unique<OpenFile>();
  open->target = resolvedTarget(hostPath(path));
  open->targetFd = openTarget(open->target, &open->created);
  if (open->targetFd < 0) return 0;
  open->tempFd = createTemp(open->target, open->targetFd, &open->temp);
  if (open->tempFd < 0) {
    // A target made by this call is removed again: a failed open changes nothing.
    if (open->created) fileSystem().unlink(open->target.c_str());
    discard(*open);
    return 0;
  }
  return addToTable(std::move(open));
}

bool fileWrite(FileNumber file, std::string_view text) {
  OpenFile* open = find(file);
  if (open == nullptr || open->failed) return false;
  return writeAll(*open, text);
}

bool fileClose(FileNumber file) {
  OpenFile* open = find(file);
  if (open == nullptr) return false;
  const bool replaced = !open->failed && flushAndReplace(*open);
  discard(*open);
  release(file);
  return replaced;
}

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  const OpenFile* open = find(file);
  if (open == nullptr) return false;
  // No lock is taken here (the rewrite holds the exclusive one) and no
  // FIFO is waited for.
  const int fd = fileSystem().open(open->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return false;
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
  OpenFile* open = find(file);
  if (open == nullptr) return;
  if (open->created) fileSystem().unlink(open->target.c_str());
  discard(*open);
  release(file);
}
