// One copy of a tool per program directory (the current directory): the
// claim and the call between copies, as each platform makes them
// (common/posix/posix_program_copy.cpp, common/win32/win32_program_copy.cpp).
// The window run and the terminal mode both take the claim; only the
// window run answers calls, by coming to the front.
//
// The claim is a lock on one byte of the claim file in the directory,
// ".<tool>.lock" (made if missing, with the mode 0600 on POSIX, 0660
// where the directory's group may write in it; never removed): an fcntl write lock on POSIX, LockFileEx on Windows. Wine
// turns a Windows byte-range lock into the POSIX lock of the same range,
// so a Linux copy and a Windows copy under wine on one directory see each
// other's claim. Only who may write in the directory can make the file,
// and only who may open it for writing can lock it: an account that can
// not change the directory can not hold its claim. The claim lasts as long
// as the process.
#pragma once

#include <cstdint>
#include <string>

// The claim file of `tool` in the current directory: ".Talmere.lock".
inline std::string claimFileName(const char* tool) {
  std::string name(1, '.');
  name.append(tool).append(".lock");
  return name;
}

// The byte of the claim file that the claim locks: far beyond what the
// file holds (on POSIX, where the holder takes its calls), so the lock,
// which Windows enforces on reads, never covers it.
inline constexpr uint64_t kClaimLockOffset = uint64_t{1} << 30;
inline constexpr uint64_t kClaimLockLength = 1;

// How a claim on the current directory went.
enum class ClaimResult {
  Held,           // this process holds it until it ends
  HeldByAnother,  // another program holds it
  NotMade,        // the claim file could not be made or opened for writing
};

// A tool's claim on the current directory, as claimProgramDirectory left it.
struct CopyClaim {
  ClaimResult result = ClaimResult::NotMade;
  // Where later copies call, on POSIX: a descriptor that becomes readable
  // when one calls; the holder takes the calls with answerCopyCalls
  // (posix_program.h). -1 where there is none (Windows, whose claim has a
  // window of its own that takes the calls).
  int calls = -1;
  bool held() const { return result == ClaimResult::Held; }
};

// Whether the holder of a claim takes later copies' calls.
enum class CopyCalls {
  Answered,  // the window run: a call brings it to the front
  Refused,   // the terminal mode, which has no window to show: a call finds no one
};

// Takes `tool`'s claim on the current directory for the rest of the
// process.
//   if (claimProgramDirectory("Talmere", CopyCalls::Refused).result == ClaimResult::HeldByAnother) ...
CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls);

// Calls the holder of `tool`'s claim on the current directory to the
// front. False when nothing answered: the claim is held by a program that
// is no copy of the tool, or by a copy that refuses calls (the terminal
// mode).
bool callFirstCopy(const char* tool);
