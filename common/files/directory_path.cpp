// Whether a path names a directory: one look through the call table, a
// link at its end followed, on every host, for a host path
// (file_system.h) and for a program path (host_paths.h). The Windows path
// mapping itself makes no such look.
#include "common/files/file_system.h"
#include "common/files/host_paths.h"

bool isHostDirectory(const std::string& host) {
  FileInfo info;
  return fileCalls().statPath(host.c_str(), true, &info) == FileResult::Done && info.kind == FileKind::Directory;
}

bool isDirectoryPath(std::string_view path) { return isHostDirectory(hostPath(path)); }
