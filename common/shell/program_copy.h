// One copy of a tool per program directory (the current directory): the
// claim and the call between copies, as each platform makes them
// (common/posix/posix_program_copy.cpp, common/win32/win32_program_copy.cpp).
// The window run and the terminal mode both take the claim; only the
// window run answers calls, by coming to the front.
#pragma once

// A tool's claim on the current directory, as claimProgramDirectory left it.
struct CopyClaim {
  bool held = false;  // this process holds it until it ends; false: another program holds it
  // Where later copies call, on POSIX: a descriptor that becomes readable
  // when one calls; the holder takes the calls with answerCopyCalls
  // (posix_program.h). -1 where there is none (Windows, whose claim has a
  // window of its own that takes the calls).
  int calls = -1;
};

// Whether the holder of a claim takes later copies' calls.
enum class CopyCalls {
  Answered,  // the window run: a call brings it to the front
  Refused,   // the terminal mode, which has no window to show: a call finds no one
};

// Takes `tool`'s claim on the current directory for the rest of the
// process. A directory that can not be named for a claim is not claimed,
// and the copy runs (held).
//   if (!claimProgramDirectory("Talmere", CopyCalls::Refused).held) ...  // another copy runs here
CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls);

// Calls the holder of `tool`'s claim on the current directory to the
// front. False when nothing answered: the claim is held by a program that
// is no copy of the tool, or by a copy that refuses calls (the terminal
// mode).
bool callFirstCopy(const char* tool);
