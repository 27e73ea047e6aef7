// One copy of a tool per program directory, on Linux. The claim is an
// abstract local socket (no file on disk; it goes with the process) named
// after the tool and the identity of the current directory (device and
// inode, so every path to the directory names the same claim). The first
// copy binds and listens on it; a later copy finds the name taken and
// connects to it, which is its call to come to the front.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "common/qt/qt_state.h"

namespace {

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

// A later copy has connected: let it go and come to the front, the
// keyboard on the topmost window.
void answerCalls(int listening) {
  int caller;
  while ((caller = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) close(caller);
  bringProgramToFront();
  if (QWidget* top = restack()) activateAtOnce(top);
}

}  // namespace

bool claimProgramDirectoryQt(const char* tool) {
  CopyAddress copy;
  if (!copyAddress(tool, copy)) return true;  // nothing to claim by: run
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listening < 0) return true;
  if (bind(listening, reinterpret_cast<const sockaddr*>(&copy.address), copy.length) != 0) {
    const bool taken = errno == EADDRINUSE;
    close(listening);
    return !taken;
  }
  listen(listening, 8);
  // Held until the process ends; the notifier goes with the application.
  auto* calls = new QSocketNotifier(listening, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(calls, &QSocketNotifier::activated, [listening] { answerCalls(listening); });
  return true;
}

void callFirstCopyQt(const char* tool) {
  CopyAddress copy;
  if (!copyAddress(tool, copy)) return;
  const int call = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (call < 0) return;
  connect(call, reinterpret_cast<const sockaddr*>(&copy.address), copy.length);
  close(call);
}
