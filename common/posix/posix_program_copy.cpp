// One copy of a tool per program directory, on POSIX systems. The claim is
// an abstract local socket (no file on disk; it goes with the process)
// named after the tool and the identity of the current directory (device
// and inode, so every path to the directory names the same claim). The
// first copy binds it, and listens on it when it takes calls; a later copy
// finds the name taken and connects to it, which is its call to come to
// the front, and waits a moment for the one byte with which the first copy
// answers. A copy that refuses calls does not listen: a call is refused at
// once.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "common/posix/posix_program.h"
#include "common/shell/program_copy.h"

namespace {

// How long a later copy waits for the first copy's answer. The first copy
// answers from its event loop; a handler that runs longer (a run over
// thousands of files) delays it.
constexpr int kAnswerWaitMs = 5000;

struct CopyAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// The abstract address of `tool`'s claim on the current directory, e.g.
// "\0server-data-tools/Dovrin/2049:1835267"; false when the directory
// can not be read.
bool copyAddress(const char* tool, CopyAddress& copy) {
  struct stat directory;
  if (stat(".", &directory) != 0) return false;
  copy.address.sun_family = AF_UNIX;
  char* name = copy.address.sun_path + 1;  // sun_path[0] stays zero: abstract
  const int written = std::snprintf(name, sizeof copy.address.sun_path - 1,
                                    "server-data-tools/%s/%llx:%llx", tool,
                                    static_cast<unsigned long long>(directory.st_dev),
                                    static_cast<unsigned long long>(directory.st_ino));
  if (written < 0 || written >= static_cast<int>(sizeof copy.address.sun_path - 1)) return false;
  copy.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + written);
  return true;
}

}  // namespace

CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls) {
  CopyAddress copy;
  if (!copyAddress(tool, copy)) return {.held = true};  // nothing to claim by: run
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listening < 0) return {.held = true};
  if (bind(listening, reinterpret_cast<const sockaddr*>(&copy.address), copy.length) != 0) {
    const bool taken = errno == EADDRINUSE;
    close(listening);
    return {.held = !taken};
  }
  // Held until the process ends.
  if (calls == CopyCalls::Refused) return {.held = true};
  listen(listening, 8);
  return {.held = true, .calls = listening};
}

void answerCopyCalls(int calls) {
  int caller;
  while ((caller = accept4(calls, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
    send(caller, "!", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(caller);
  }
}

bool callFirstCopy(const char* tool) {
  CopyAddress copy;
  if (!copyAddress(tool, copy)) return false;
  const int call = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (call < 0) return false;
  bool answered = false;
  if (connect(call, reinterpret_cast<const sockaddr*>(&copy.address), copy.length) == 0) {
    pollfd answer{.fd = call, .events = POLLIN, .revents = 0};
    char byte = 0;
    answered = poll(&answer, 1, kAnswerWaitMs) == 1 && recv(call, &byte, 1, 0) == 1;
  }
  close(call);
  return answered;
}
