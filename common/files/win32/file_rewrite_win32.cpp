// Replacing a data file's content safely on Windows: openForRewrite,
// fileWrite, fileClose. The target is held open with no sharing while the
// new content goes to a temporary file beside it; fileClose flushes the
// temporary file (FlushFileBuffers) and moves it over the target with
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). Any
// failure removes the temporary file and leaves the target as it was.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/files/win32/win32_file_system.h"
#include "common/files/win32/win32_paths.h"

namespace {

struct RewriteFile {
  HANDLE target = INVALID_HANDLE_VALUE;  // the existing target, held with no sharing
  HANDLE temp = INVALID_HANDLE_VALUE;    // the temporary file that receives the content
  std::wstring targetPath;
  std::wstring tempPath;
  bool failed = false;  // a write failed: the target must not be replaced
};

// Writes still open when the program ends are discarded: the targets
// keep their old bytes.
struct OpenFileTable {
  std::vector<std::unique_ptr<RewriteFile>> slots;  // file number n is slots[n - 1]
  ~OpenFileTable();
};

OpenFileTable table;

// Attributes a replacement keeps from the file it replaces.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

RewriteFile* find(FileNumber file) {
  if (file < 1 || static_cast<std::size_t>(file) > table.slots.size()) return nullptr;
  return table.slots[static_cast<std::size_t>(file) - 1].get();
}

void closeIfOpen(HANDLE& handle) {
  if (handle != INVALID_HANDLE_VALUE) win32FileSystem().closeHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

// Closes both files, removing the temporary one, and frees the entry.
void discard(RewriteFile& open) {
  closeIfOpen(open.temp);
  if (!open.tempPath.empty()) win32FileSystem().deleteFile(open.tempPath.c_str());
  closeIfOpen(open.target);
  open = RewriteFile{};
}

OpenFileTable::~OpenFileTable() {
  for (auto& open : slots) {
    if (open) discard(*open);
  }
}

// Opens the existing target with no sharing, so no other program reads or
// writes it meanwhile; an open that another program holds makes this
// fail. A missing target is fine (`exists` false): the rewrite creates
// it. A read-only target, a directory or a device fails.
bool holdTarget(RewriteFile& open, DWORD* attributes) {
  *attributes = win32FileSystem().getFileAttributes(open.targetPath.c_str());
  if (*attributes == INVALID_FILE_ATTRIBUTES) {
    *attributes = FILE_ATTRIBUTE_NORMAL;
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  if (*attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
  open.target = win32FileSystem().createFile(open.targetPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                             0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                             nullptr);
  if (open.target == INVALID_HANDLE_VALUE) return false;
  return win32FileSystem().getFileType(open.target) == FILE_TYPE_DISK;
}

// Creates the temporary file beside the target, with the target's hidden,
// system and archive attributes.
bool createTemp(RewriteFile& open, DWORD targetAttributes) {
  const std::wstring directory = directoryOf(open.targetPath);
  const std::size_t separator = open.targetPath.find_last_of(L"\\/:");
  const std::wstring name =
      separator == std::wstring::npos ? open.targetPath : open.targetPath.substr(separator + 1);
  const std::wstring prefix =
      (directory.back() == L'\\' || directory.back() == L'/' || directory.back() == L':')
          ? directory
          : directory + L"\\";
  const DWORD attributes = (targetAttributes & kKeptAttributes) | FILE_ATTRIBUTE_NORMAL;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned tag = (GetCurrentProcessId() * 7919u) ^ (GetTickCount() * 31u) ^ ++counter;
    open.tempPath = prefix + L"." + name + L"." + std::to_wstring(tag % 1000000000u) + L".tmp";
    open.temp = win32FileSystem().createFile(open.tempPath.c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, attributes, nullptr);
    if (open.temp != INVALID_HANDLE_VALUE) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  open.tempPath.clear();
  return false;
}

FileNumber addToTable(std::unique_ptr<RewriteFile> open) {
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

// Appends `text` to the temporary file; false (and the rewrite failed)
// when a write fails or writes less than asked (a full disk).
bool writeAll(RewriteFile& open, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!win32FileSystem().writeFile(open.temp, text.data() + done, ask, &wrote, nullptr) ||
        wrote == 0) {
      open.failed = true;
      return false;
    }
    done += wrote;
  }
  return true;
}

// First half of a replacement: every byte of the temporary file on disk,
// the file closed. A batch of files does this for each before placing any.
bool flushTemp(RewriteFile& open) {
  if (!win32FileSystem().flushFileBuffers(open.temp)) return false;
  const HANDLE temp = open.temp;
  open.temp = INVALID_HANDLE_VALUE;
  return win32FileSystem().closeHandle(temp) != 0;
}

// Second half: the flushed temporary file takes the target's name. The
// hold on the target ends just before; a program that opens the target in
// that moment makes the move fail, and the target keeps its old bytes.
bool placeTemp(RewriteFile& open) {
  closeIfOpen(open.target);
  if (!win32FileSystem().moveFileEx(open.tempPath.c_str(), open.targetPath.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  open.tempPath.clear();
  return true;
}

}  // namespace

FileNumber openForRewrite(const Text& path) {
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return 0;
  auto open = std::make_unique<RewriteFile>();
  open->targetPath = *wide;
  DWORD attributes = 0;
  if (!holdTarget(*open, &attributes) || !createTemp(*open, attributes)) {
    discard(*open);
    return 0;
  }
  return addToTable(std::move(open));
}

bool fileWrite(FileNumber file, std::string_view text) {
  RewriteFile* open = find(file);
  if (open == nullptr || open->failed) return false;
  return writeAll(*open, text);
}

bool fileClose(FileNumber file) {
  RewriteFile* open = find(file);
  if (open == nullptr) return false;
  const bool replaced = !open->failed && flushTemp(*open) && placeTemp(*open);
  discard(*open);
  release(file);
  return replaced;
}

bool rewriteTargetHolds(FileNumber file, std::string_view bytes) {
  RewriteFile* open = find(file);
  if (open == nullptr) return false;
  // A target that did not exist holds nothing. One that exists is held
  // with no sharing, so nobody can have replaced it since the open; it is
  // read through that handle from its start.
  if (open->target == INVALID_HANDLE_VALUE) return bytes.empty();
  LARGE_INTEGER size;
  if (!win32FileSystem().getFileSizeEx(open->target, &size) ||
      static_cast<unsigned long long>(size.QuadPart) != bytes.size()) {
    return false;
  }
  std::vector<char> piece(64 * 1024);
  std::size_t compared = 0;
  while (compared < bytes.size()) {
    DWORD got = 0;
    if (!win32FileSystem().readFile(open->target, piece.data(), static_cast<DWORD>(piece.size()),
                                    &got, nullptr) ||
        got == 0 || got > bytes.size() - compared ||
        std::memcmp(piece.data(), bytes.data() + compared, got) != 0) {
      return false;
    }
    compared += got;
  }
  return true;
}

void abandonRewrite(FileNumber file) {
  RewriteFile* open = find(file);
  if (open == nullptr) return;
  discard(*open);
  release(file);
}
