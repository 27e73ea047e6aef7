// Fault injection for tests of the file layer and the tools: makes one
// operation of the file layer's table (file_system.h) fail, after it has
// gone through a given number of times, with a given errno (ENOENT reads
// as a missing file, EEXIST as a name taken, any other as a failure),
// optionally only for paths that end in a given text (path calls) or for
// the file last opened under such a path (calls on an open file; Link is
// matched by its new name). The calls are named after the table's
// entries; StatPath fails the look at a path, following a link or not.
#pragma once

#include <cerrno>
#include <string>

enum class FileCall {
  Open, Read, Write, Flush, Close, Replace, Remove, Lock, Stat, StatPath, SyncFileSystem, Link, MakeDirectory
};

struct Fault {
  FileCall call;
  int error = EIO;            // errno of the failing call
  int passes = 0;             // calls that go through before the first failure
  std::string pathEnding{};   // empty: every path; else only paths ending so
  bool once = false;          // fail only the first time, then go through again
  int shortWrite = -1;        // Write only: >= 0, the first failing write writes that many
                              // bytes instead (a disk that fills up part way)
  int shortRead = -1;         // Read only: >= 0, the first failing read reads that many
                              // bytes instead (a device that fails part way)
  int signal = 0;             // > 0: instead of failing, the process raises this signal
                              // (SIGKILL: killed at that very call)
};

// Arms `fault`; several faults on different calls may be armed at once.
// The table goes back to the host's calls when the test's ScopedFaults
// ends (or restoreFileSystem is called).
//   ScopedFaults faults;
//   injectFault({FileCall::Write, ENOSPC, 1});  // the second write fails
void injectFault(const Fault& fault);

// How often `call` has been made since it was armed.
int faultCalls(FileCall call);

// Disarms every fault and restores the host's calls when it goes away.
struct ScopedFaults {
  ScopedFaults();
  ~ScopedFaults();
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;
};
