// Listing a directory by a wildcard pattern: firstMatchingFile,
// nextMatchingFile, endFileSearch.
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"

struct FileListing {
  DIR* directory = nullptr;
  std::string hostDirectory;
  Text namePattern;  // GBK, "*" and "?" as wildcards
};

namespace {

bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::size_t charWidth(std::string_view text, std::size_t pos) {
  return isLead(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

// Whether the GBK `name` matches `pattern`: "*" any run of characters,
// "?" one character, ASCII letters without regard to case, double-byte
// characters as wholes. Backtracks to the last "*" only, so it is linear
// in practice for patterns like "*.txt".
bool matchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += charWidth(name, n);
      ++p;
    } else if (p < pattern.size() && charWidth(pattern, p) == charWidth(name, n) &&
               (isLead(pattern[p]) ? name.substr(n, charWidth(name, n)) ==
                                         pattern.substr(p, charWidth(pattern, p))
                                   : lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
      const std::size_t width = charWidth(name, n);
      n += width;
      p += width;
    } else if (starP != std::string_view::npos) {
      starN += charWidth(name, starN);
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
