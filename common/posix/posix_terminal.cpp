// The terminal mode's system calls on POSIX systems: the arguments as
// given, the program directory from /proc/self/exe, UTF-8 text written as
// it is (the terminals the tools meet are UTF-8).
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "common/shell/terminal_platform.h"

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool enterProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  std::string directory(path, static_cast<std::size_t>(length));
  directory.resize(directory.find_last_of('/') + 1);
  return chdir(directory.c_str()) == 0;
}

bool enterDirectory(const std::string& path) { return chdir(path.c_str()) == 0; }

void writeTerminal(TerminalStream stream, std::string_view utf8) {
  const int fd = stream == TerminalStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  while (!utf8.empty()) {
    const ssize_t written = write(fd, utf8.data(), utf8.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a closed terminal takes nothing more
    utf8.remove_prefix(static_cast<std::size_t>(written));
  }
}
