// Listing a directory by a wildcard pattern: firstMatchingFile,
// nextMatchingFile; the listing closes when it goes away. The directory is listed whole and names
// are matched here (name_pattern.h), on every host: Windows' own matching
// would also match a long name through its short 8.3 name ("*.txt" would
// take "a.txt2" by its short name A~1.TXT).
#include <set>

#include "common/files/file_system.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/name_pattern.h"

struct FileListing {
  FileListing() = default;
  FileListing(const FileListing&) = delete;
  FileListing& operator=(const FileListing&) = delete;
  ~FileListing() {
    if (entries != kNoFile) fileCalls().closeListing(entries);
  }
  FileHandle entries = kNoFile;
  std::string hostDirectory;
  Text namePattern;  // GBK, "*" and "?" as wildcards
  std::set<Text> delivered;  // the names delivered so far
};

namespace {

// Whether an entry is passed over as a directory; one whose kind the
// listing did not tell is looked at without following a link, and one that
// vanished since it was listed is passed over too. A symbolic link of any
// kind (to a file, to a directory, naming nothing, a loop) is an entry:
// its read tells it as a link, left alone.
bool isDirectoryEntry(const FileListing& listing, const std::string& hostName, FileKind kind) {
  if (kind != FileKind::Unknown) return kind == FileKind::Directory;
  const std::string path = hostPathIn(listing.hostDirectory, hostName);
  FileInfo info;
  return fileCalls().statPath(path.c_str(), false, &info) != FileResult::Done ||
         info.kind == FileKind::Directory;
}

// `name` with "~<n>" before its extension ('.' is never part of a
// two-byte GBK character, so the last one ends the stem).
Text numbered(const Text& name, int n) {
  const std::size_t dot = name.rfind('.');
  const std::size_t at = dot == Text::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, at) + "~" + std::to_string(n) + name.substr(at);
}

// The entry `hostName` as delivered: its GBK text `name`, or when an entry
// delivered before gave that text already, the first of name~2, name~3,
// ... (before the extension: "a~2.txt") not yet delivered; with the host
// path that reaches exactly that entry, never split at a backslash its
// name may hold, never another whose name gives the same text.
ListedFile deliver(FileListing& listing, const Text& name, const std::string& hostName) {
  Text shown = name;
  for (int n = 2; listing.delivered.count(shown) != 0; ++n) shown = numbered(name, n);
  listing.delivered.insert(shown);
  return {shown, hostPathIn(listing.hostDirectory, hostName)};
}

}  // namespace

FileSearch::FileSearch() = default;

FileSearch::~FileSearch() = default;

// Entries come in the listing's order, hidden ones included.
ListedFile nextMatchingFile(FileSearch& search) {
  if (!search.listing) return {};
  FileListing& listing = *search.listing;
  std::string hostName;
  FileKind kind = FileKind::Unknown;
  while (fileCalls().nextEntry(listing.entries, &hostName, &kind)) {
    const Text name = textNameOf(hostName);
    if (!name.empty() && matchesNamePattern(name, listing.namePattern) &&
        !isDirectoryEntry(listing, hostName, kind)) {
      return deliver(listing, name, hostName);
    }
  }
  search.listing.reset();
  return {};
}

ListedFile firstMatchingFile(const Text& pattern, FileSearch& search) {
  search.listing.reset();
  // The last backslash at a character boundary separates the directory.
  std::vector<std::string_view> parts = splitAtViews(pattern, "\\");
  if (parts.empty()) return {};
  auto listing = std::make_unique<FileListing>();
  listing->namePattern = Text(parts.back());
  const std::size_t directoryLength = pattern.size() - parts.back().size();
  const std::string_view directory = std::string_view(pattern).substr(0, directoryLength);
  listing->hostDirectory = directory.empty() ? std::string(".") : hostPath(directory);
  if (fileCalls().openListing(listing->hostDirectory.c_str(), &listing->entries) != FileResult::Done) {
    return {};
  }
  search.listing = std::move(listing);
  return nextMatchingFile(search);
}
