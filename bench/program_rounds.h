// Rounds of two whole programs converting the same monster files, for the
// benchmarks that compare Talmere with another program.
#pragma once

#include <string>
#include <vector>

// A program in the comparison: its command, the directory it runs in, the
// directory of the monster files it converts, and its real and CPU times
// in milliseconds, one per round.
struct TimedProgram {
  std::vector<std::string> command;
  std::string directory;
  std::string filesDirectory;
  std::vector<double> times{};
  std::vector<double> cpuTimes{};
};

// One round: writes `originals` as m0.txt, m1.txt, ... into both programs'
// file directories and flushes them to disk (untimed, so neither pays for
// the other's input), then runs and times both, `a` first in even rounds
// and `b` first in odd ones. False when a run failed.
bool timeRound(int round, const std::vector<std::string>& originals, TimedProgram& a, TimedProgram& b);

// True when every file is the same in both programs' directories and
// differs from its original (both converted it).
bool sameConvertedFiles(const std::vector<std::string>& originals, const TimedProgram& a, const TimedProgram& b);
