// Timing a program run as a process of its own, for the benchmarks that
// compare whole programs.
#pragma once

#include <string>
#include <vector>

// Runs `argv` in a child process (in `directory`, with LC_ALL=C, its
// standard output discarded: a terminal run's log costs its writes, not a
// terminal's drawing) and returns its real time in milliseconds from fork
// to exit, -1 when it failed; adds its CPU time (user and system) to
// `cpuMs`.
double timeProcess(const std::vector<std::string>& argv, const std::string& directory, std::vector<double>& cpuMs);

// The middle value (the upper one of an even count); `values` not empty.
//   median({3, 1, 2}) == 2
double median(std::vector<double> values);
