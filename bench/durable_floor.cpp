// The durable floor of Talmere's batch: a minimal program making the same
// durable steps on the monster files of one directory, with nothing else
// (no listing by pattern, no locks, no edit check by bytes, no log): in
// batches as Talmere's (at most 1,024 files, and at most half of the
// descriptors the process may hold), for each file read it, write its
// conversion to ".<name>.tmp", link the old file into the backup
// directory; one syncfs; then for each file look at it once more, rename
// the temporary file over it and close it. Its time beside Talmere's
// tells what the file layer costs above the disk's own work. A failure
// removes the temporary files of the batch under way.
//   durable_floor FILES_DIRECTORY BACKUP_DIRECTORY
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "monconv/keyword_table.h"

namespace {

// How many files one batch holds open at most.
std::size_t batchLimit() {
  std::size_t limit = 1024;
  rlimit open{};
  if (getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY) {
    limit = std::min<std::size_t>(limit, open.rlim_cur / 2 > 8 ? open.rlim_cur / 2 - 8 : 1);
  }
  return limit;
}

struct Batch {
  std::vector<std::string> names;
  std::vector<int> temps;
};

// Removes and closes the temporary files of `batch` (a failed run).
bool abandon(Batch& batch, const std::string& directory) {
  for (std::size_t i = 0; i < batch.temps.size(); ++i) {
    unlink((directory + "/." + batch.names[i] + ".tmp").c_str());
    close(batch.temps[i]);
  }
  return false;
}

// Reads `name`, writes its conversion to its temporary file and links the
// old file into `backups`; the temporary stays open in `batch`.
bool add(Batch& batch, const std::string& directory, const std::string& backups, const std::string& name) {
  const std::string path = directory + "/" + name;
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat s {};
  if (in < 0) return false;
  std::string bytes(fstat(in, &s) == 0 ? static_cast<std::size_t>(s.st_size) : 0, '\0');
  const bool read = s.st_size >= 0 && pread(in, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  close(in);
  if (!read) return false;
  const std::string converted = applyKeywordTable(bytes);
  const int out = open((directory + "/." + name + ".tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) return false;
  batch.names.push_back(name);
  batch.temps.push_back(out);
  return write(out, converted.data(), converted.size()) == static_cast<ssize_t>(converted.size()) &&
         link(path.c_str(), (backups + "/" + name).c_str()) == 0;
}

// One wait for the disk, then every file of `batch` put in place.
bool finish(Batch& batch, const std::string& directory) {
  if (batch.temps.empty()) return true;
  if (syncfs(batch.temps.back()) != 0) return abandon(batch, directory);
  bool done = true;
  for (std::size_t i = 0; i < batch.names.size(); ++i) {
    const std::string path = directory + "/" + batch.names[i];
    const std::string temp = directory + "/." + batch.names[i] + ".tmp";
    struct stat s {};
    if (!done || stat(path.c_str(), &s) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
      unlink(temp.c_str());
      done = false;
    }
    close(batch.temps[i]);
  }
  batch = Batch{};
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILES_DIRECTORY BACKUP_DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  const std::string backups = argv[2];
  std::vector<std::string> names;
  if (DIR* listing = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    }
    closedir(listing);
  }
  const std::size_t limit = batchLimit();
  Batch batch;
  for (const std::string& name : names) {
    if (!add(batch, directory, backups, name)) return abandon(batch, directory), 1;
    if (batch.names.size() >= limit && !finish(batch, directory)) return 1;
  }
  return finish(batch, directory) ? 0 : 1;
}
