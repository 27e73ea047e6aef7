// What the file layer knows of a file once it looked at it: its kind, size,
// modification time, identity and the access a replacement keeps. Part of
// a read's stamp (files.h); filled by the call table's stat calls.
#pragma once

#include <cstdint>

enum class FileKind { Regular, Directory, Link, Other, Unknown };

// What tells one file from every other: device and inode on POSIX, volume
// serial number and file index on Windows.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct FileInfo {
  FileKind kind = FileKind::Unknown;
  uint64_t size = 0;
  int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
  bool readOnly = false;   // POSIX: no write bit in the mode (even for root);
                           // Windows: the read-only attribute of a file
  FileIdentity identity;
  uint32_t permissions = 0;  // POSIX: the mode's permission bits; Windows: the
                             // hidden, system, archive, not-indexed attributes
  uint64_t owner = 0;        // POSIX: user and group; Windows: 0
  uint32_t links = 1;        // names the file has; 0: removed while open
};
