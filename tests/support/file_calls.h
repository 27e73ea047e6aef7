// The file layer's call table for tests: a writable table of their own,
// put in use in place of the host's on the first fileSystem(), whose
// entries a test assigns to make a call fail or to watch it, and
// restoreFileSystem(), which gives every entry its host call back. The
// programs hold none of this: they always run on the host's own table.
#pragma once

#include "common/files/file_system.h"
#ifdef _WIN32
#include "common/files/win32/replace.h"
#endif

// The table in use, writable. Tests assign entries, for example
//   fileSystem().write = [](FileHandle, const void*, std::size_t) -> int64_t { return -1; };
FileSystemCalls& fileSystem();

// Puts every entry of the table in use back to the host's own call.
void restoreFileSystem();
