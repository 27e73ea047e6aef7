// Listing a directory by a wildcard pattern: firstMatchingFile,
// nextMatchingFile, endFileSearch.
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/text/gbk_chars.h"

struct FileListing {
  DIR* directory = nullptr;
  std::string hostDirectory;
  Text namePattern;  // GBK, "*" and "?" as wildcards
};

namespace {

// Whether the GBK `name` matches `pattern`: "*" any run of characters,
// "?" one character, ASCII letters without regard to case, double-byte
// characters as wholes. Characters are taken as in file names, so a byte
// of 0x80 or more that no trail byte follows stands alone and every name
// the host lists can match. Backtracks to the last "*" only, so it is
// linear in practice for patterns like "*.txt".
bool matchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    const std::size_t nameLength = nameCharLengthAt(name, n);
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += nameLength;
      ++p;
    } else if (p < pattern.size() &&
               sameNameIgnoringCase(name.substr(n, nameLength),
                                    pattern.substr(p, nameCharLengthAt(pattern, p)))) {
      n += nameLength;
      p += nameLength;
    } else if (starP != std::string_view::npos) {
      starN += nameCharLengthAt(name, starN);
      n = starN;
      p = starP;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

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
    if (matchesPattern(name, listing.namePattern) && !isDirectoryEntry(listing, entry->d_name)) {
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
