// Listing a directory by a wildcard pattern on Windows: firstMatchingFile,
// nextMatchingFile, endFileSearch. The directory is listed whole ("*")
// and names are matched here, as on every host: the system's own matching
// would also match a long name through its short 8.3 name ("*.txt" would
// take "a.txt2" by its short name A~1.TXT).
#include "common/files/files.h"
#include "common/files/name_pattern.h"
#include "common/files/win32/win32_file_system.h"
#include "common/files/win32/win32_paths.h"
#include "common/text/gbk_wide.h"

struct FileListing {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW entry{};  // the entry found and not yet looked at
  bool haveEntry = false;
  Text namePattern;  // GBK, "*" and "?" as wildcards
};

FileSearch::FileSearch() = default;

FileSearch::~FileSearch() { endFileSearch(*this); }

void endFileSearch(FileSearch& search) {
  if (search.listing && search.listing->find != INVALID_HANDLE_VALUE) {
    win32FileSystem().findClose(search.listing->find);
  }
  search.listing.reset();
}

// Entries come in the listing's order. Directories are passed over, and
// so is a name that has no GBK form: the programs could not name it.
Text nextMatchingFile(FileSearch& search) {
  if (!search.listing) return {};
  FileListing& listing = *search.listing;
  for (;;) {
    if (!listing.haveEntry &&
        !win32FileSystem().findNextFile(listing.find, &listing.entry)) {
      break;
    }
    listing.haveEntry = false;
    if (listing.entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::optional<Text> name = wideToGbk(listing.entry.cFileName);
    if (name && !name->empty() && matchesNamePattern(*name, listing.namePattern)) return *name;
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
  const Text directory = pattern.substr(0, directoryLength);
  const std::optional<std::wstring> wideDirectory =
      directory.empty() ? std::optional<std::wstring>(L"") : gbkToWide(directory);
  if (!wideDirectory) return {};
  const std::wstring everything = *wideDirectory + L"*";
  listing->find = win32FileSystem().findFirstFile(everything.c_str(), &listing->entry);
  if (listing->find == INVALID_HANDLE_VALUE) return {};
  listing->haveEntry = true;
  search.listing = std::move(listing);
  return nextMatchingFile(search);
}
