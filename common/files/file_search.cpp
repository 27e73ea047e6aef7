// Listing a directory by a wildcard pattern: firstMatchingFile,
// nextMatchingFile, endFileSearch.
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/name_pattern.h"

struct FileListing {
  DIR* directory = nullptr;
  std::string hostDirectory;
  Text namePattern;  // GBK, "*" and "?" as wildcards
};

namespace {

bool isDirectoryEntry(const FileListing& listing, const char* hostName) {
  const std::string path = listing.hostDirectory + "/" + hostName;
  struct stat info;
  // An entry that vanished since it was listed is passed over like a directory.
  return fileSystem().stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode);
}

}  // namespace

FileSearch::FileSearch() = default;

FileSearch::~FileSearch() { endFileSearch(*this); }

void endFileSearch(FileSearch& search) {
  if (search.listing && search.listing->directory) {
    fileSystem().closedir(search.listing->directory);
  }
  search.listing.reset();
}

Text nextMatchingFile(FileSearch& search) {
  if (!search.listing) return {};
  FileListing& listing = *search.listing;
  while (const dirent* entry = fileSystem().readdir(listing.directory)) {
    const Text name = textNameOf(entry->d_name);
    if (matchesNamePattern(name, listing.namePattern) && !isDirectoryEntry(listing, entry->d_name)) {
      return name;
    }
  }
  endFileSearch(search);
  return {};
}

Text firstMatchingFile(const Text& pattern, FileSearch& search) {
  endFileSearch(search);
  // The last backslash at a character boundary separates the directory.
  std::vector<std::string_view> parts = splitAtViews(pattern, "\\");
  if (parts.empty()) return {};
  auto listing = std::make_unique<FileListing>();
  listing->namePattern = Text(parts.back());
  const std::size_t directoryLength = pattern.size() - parts.back().size();
  const std::string_view directory = std::string_view(pattern).substr(0, directoryLength);
  listing->hostDirectory = directory.empty() ? std::string(".") : hostPath(directory);
  listing->directory = fileSystem().opendir(listing->hostDirectory.c_str());
  if (listing->directory == nullptr) return {};
  search.listing = std::move(listing);
  return nextMatchingFile(search);
}
