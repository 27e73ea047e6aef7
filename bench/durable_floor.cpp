// The durable floor of Talmere's batch: a minimal program making the same
// durable steps on the monster files of one directory, with nothing else
// (no listing by pattern, no locks, no edit check by bytes, no log): for
// each file, read it, write its conversion to ".<name>.tmp", link the old
// file into the backup directory; one syncfs; then for each file, look at
// it once more and rename the temporary file over it. Its time beside
// Talmere's tells what the file layer costs above the disk's own work.
//   durable_floor FILES_DIRECTORY BACKUP_DIRECTORY
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "monconv/keyword_table.h"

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
  std::vector<int> temps;
  int last = -1;
  for (const std::string& name : names) {
    const std::string path = directory + "/" + name;
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat s {};
    if (in < 0 || fstat(in, &s) != 0) return 1;
    std::string bytes(static_cast<std::size_t>(s.st_size), '\0');
    if (pread(in, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return 1;
    close(in);
    const std::string converted = applyKeywordTable(bytes);
    const int out = open((directory + "/." + name + ".tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0 || write(out, converted.data(), converted.size()) != static_cast<ssize_t>(converted.size())) return 1;
    if (link(path.c_str(), (backups + "/" + name).c_str()) != 0) return 1;
    temps.push_back(out);
    last = out;
  }
  if (last >= 0 && syncfs(last) != 0) return 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string path = directory + "/" + names[i];
    struct stat s {};
    if (stat(path.c_str(), &s) != 0) return 1;
    if (rename((directory + "/." + names[i] + ".tmp").c_str(), path.c_str()) != 0) return 1;
    close(temps[i]);
  }
  return 0;
}
