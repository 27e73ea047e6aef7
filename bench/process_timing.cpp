// Timing a program run as a process of its own (see the header).
#include "bench/process_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Forks, runs the program in the child and reaps it with wait4, which hands back the exit status
// and the CPU usage together.
double timeProcess(const std::vector<std::string>& argv, const std::string& directory, std::vector<double>& cpuMs) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // execvp finds the end of the arguments by this null.
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    const int discard = open("/dev/null", O_WRONLY);
    if (discard < 0 || dup2(discard, STDOUT_FILENO) < 0) _exit(127);
    close(discard);
    setenv("LC_ALL", "C", 1);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit keeps the child from running the parent's exit
    // handlers or flushing its copied stdio buffers.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  // Added before the status check, so a failed run also leaves an entry.
  cpuMs.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // {4, 1, 3, 2} sorts to 1, 2, 3, 4; index 4 / 2 = 2 gives 3.
  return values[values.size() / 2];
}
