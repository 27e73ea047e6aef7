// Whether a program path names a directory (host_paths.h): one look at its
// host path through the call table, a link at its end followed, on every
// host; the host path mapping itself makes no such look on Windows.
#include "common/files/file_system.h"
#include "common/files/host_paths.h"

bool isDirectoryPath(std::string_view path) {
  FileInfo info;
  return fileCalls().statPath(hostPath(path).c_str(), true, &info) == FileResult::Done &&
         info.kind == FileKind::Directory;
}
