// Opening a Paradox table file: the file's size and header are judged
// before the rest of it is read, so a crafted or oversized table is
// refused without reading or holding its bytes.
#pragma once

#include <optional>

#include "common/text/text.h"
#include "setconv/paradox/paradox_table.h"

// Why readParadoxTableFile gave no table.
enum class TableFileProblem {
  None,      // the table was read
  Missing,   // no such file
  NotAFile,  // there is something, but no regular file that can be opened
             // (a directory, a named pipe, a device, refused or locked)
  Damaged,   // the header or block chain is damaged, or the table is
             // password-protected
  TooLarge,  // beyond kMaxTableFileBytes or kMaxTableRecords
};

// The table in the file at the Windows path `path` (mapped as host_paths.h
// maps it), or nothing when it can not be read or parseParadoxTable
// refuses it. Takes only a regular file and never waits on one: a named
// pipe, a device or a directory there counts as unreadable. A file held
// for rewriting by one of the tools (its exclusive lock) is unreadable too.
// A file larger than kMaxTableFileBytes is refused from its size alone, and
// one whose header is damaged or states more records than the limits or
// the file allow, after its first 64 KB; only then is the rest read.
// When `problem` is given, it tells why no table came (None when one did).
//   readParadoxTableFile("D:\\Mirserver\\Mud2\\DB\\StdItems.DB")
std::optional<ParadoxTable> readParadoxTableFile(const Text& path,
                                                 TableFileProblem* problem = nullptr);
