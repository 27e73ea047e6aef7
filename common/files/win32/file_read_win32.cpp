// Reading a data file on Windows, whole (readWholeFile), or after a look
// at its size and head (readWholeFileIf). The file is opened with share mode
// FILE_SHARE_READ: others may read it meanwhile, but a program that holds
// it open for writing makes the open fail, and none can open it for
// writing until it is closed.
#include <algorithm>

#include "common/files/files.h"
#include "common/files/win32/win32_file_system.h"
#include "common/files/win32/win32_paths.h"

namespace {

// Appends up to `length` bytes of `file` to `buffer`. False on a read
// error; the buffer then holds the bytes that arrived before it. An early
// end of file (the file got shorter) is no error.
bool readUpTo(HANDLE file, std::size_t length, ByteBuffer* buffer) {
  const std::size_t start = buffer->size();
  buffer->resize(start + length);
  std::size_t have = 0;
  bool ok = true;
  while (have < length) {
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(length - have, 1u << 30));
    DWORD got = 0;
    if (!win32FileSystem().readFile(file, buffer->data() + start + have, ask, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    have += got;
  }
  buffer->resize(start + have);
  return ok;
}

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

// Opens `path` for reading with writers kept out. Only a file on disk is
// read (a device or pipe could block). Returns the handle and the file's
// size, or INVALID_HANDLE_VALUE with the outcome in `result`.
HANDLE openForRead(const Text& path, std::size_t* size, ReadOutcome& result) {
  result = ReadOutcome::Missing;
  const std::optional<std::wstring> wide = widePath(path);
  if (!wide) return INVALID_HANDLE_VALUE;
  const HANDLE file =
      win32FileSystem().createFile(wide->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (!isMissing(GetLastError())) result = ReadOutcome::Unreadable;
    return INVALID_HANDLE_VALUE;
  }
  result = ReadOutcome::Unreadable;
  LARGE_INTEGER length{};
  if (win32FileSystem().getFileType(file) == FILE_TYPE_DISK &&
      win32FileSystem().getFileSizeEx(file, &length) && length.QuadPart >= 0) {
    *size = static_cast<std::size_t>(length.QuadPart);
    return file;
  }
  win32FileSystem().closeHandle(file);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

ByteBuffer readWholeFileIf(const Text& path, std::size_t headBytes,
                           const std::function<bool(std::string_view head, uint64_t size)>& accept,
                           ReadOutcome* outcome) {
  ReadOutcome ignored;
  ReadOutcome& result = outcome ? *outcome : ignored;
  std::size_t size = 0;
  const HANDLE file = openForRead(path, &size, result);
  if (file == INVALID_HANDLE_VALUE) return {};
  ByteBuffer buffer;
  bool ok = readUpTo(file, std::min(size, headBytes), &buffer);
  if (ok && !accept(buffer, size)) {
    buffer.clear();
    ok = false;
  }
  ok = ok && readUpTo(file, size - buffer.size(), &buffer);
  win32FileSystem().closeHandle(file);
  if (ok) result = ReadOutcome::Read;
  return buffer;
}

ByteBuffer readWholeFile(const Text& path, ReadOutcome* outcome) {
  return readWholeFileIf(path, 0, [](std::string_view, uint64_t) { return true; }, outcome);
}

ByteBuffer readWholeFile(const Text& path) { return readWholeFile(path, nullptr); }
