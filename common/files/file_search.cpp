// Listing a directory by a wildcard pattern: firstMatchingFile,
// nextMatchingFile, endFileSearch. The directory is listed whole and names
// are matched here (name_pattern.h), on every host: Windows' own matching
// would also match a long name through its short 8.3 name ("*.txt" would
// take "a.txt2" by its short name A~1.TXT).
#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/listed_names.h"
#include "common/files/name_pattern.h"

struct FileListing {
  FileHandle entries = kNoFile;
  Text directory;  // as the pattern wrote it, up to and with its last backslash
  std::string hostDirectory;
  Text namePattern;  // GBK, "*" and "?" as wildcards
};

namespace {

// Whether an entry is passed over as a directory; one whose kind the
// listing did not tell is looked at (a link to a directory counts), and
// one that vanished since it was listed is passed over too.
bool isDirectoryEntry(const FileListing& listing, const std::string& hostName, FileKind kind) {
  if (kind != FileKind::Unknown) return kind == FileKind::Directory;
  const std::string path = hostPathIn(listing.hostDirectory, hostName);
  FileInfo info;
  return fileSystem().statPath(path.c_str(), true, &info) != FileResult::Done ||
         info.kind == FileKind::Directory;
}

}  // namespace

FileSearch::FileSearch() = default;

FileSearch::~FileSearch() { endFileSearch(*this); }

void endFileSearch(FileSearch& search) {
  if (search.listing && search.listing->entries != kNoFile) {
    fileSystem().closeListing(search.listing->entries);
  }
  search.listing.reset();
}

// Entries come in the listing's order, hidden ones included. Each name
// delivered reaches its own entry (listed_names.h).
Text nextMatchingFile(FileSearch& search) {
  if (!search.listing) return {};
  FileListing& listing = *search.listing;
  std::string hostName;
  FileKind kind = FileKind::Unknown;
  while (fileSystem().nextEntry(listing.entries, &hostName, &kind)) {
    const Text name = textNameOf(hostName);
    if (!name.empty() && matchesNamePattern(name, listing.namePattern) &&
        !isDirectoryEntry(listing, hostName, kind)) {
      return deliverListedName(listing.directory, name, listing.hostDirectory, hostName);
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
  listing->directory = Text(directory);
  listing->hostDirectory = directory.empty() ? std::string(".") : hostPath(directory);
  forgetListedNames(directory);
  if (fileSystem().openListing(listing->hostDirectory.c_str(), &listing->entries) != FileResult::Done) {
    return {};
  }
  search.listing = std::move(listing);
  return nextMatchingFile(search);
}
