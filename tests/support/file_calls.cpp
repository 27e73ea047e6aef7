// The writable call table of the tests, put in use by its first call.
#include "tests/support/file_calls.h"

FileSystemCalls& fileSystem() {
  static FileSystemCalls calls = hostFileSystem();
  callsInUse() = &calls;
  return calls;
}

void restoreFileSystem() { fileSystem() = hostFileSystem(); }
