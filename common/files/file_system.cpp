// The replaceable table in use, starting as the host's own calls (which
// posix/ or win32/ provides as hostFileSystem).
#include "common/files/file_system.h"

namespace {

FileSystemCalls& table() {
  static FileSystemCalls calls = hostFileSystem();
  return calls;
}

}  // namespace

FileSystemCalls& fileSystem() { return table(); }

void restoreFileSystem() { table() = hostFileSystem(); }
