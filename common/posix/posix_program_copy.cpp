// One copy of a tool per program directory, on POSIX systems. The claim is
// an fcntl write lock on one byte of the claim file (program_copy.h),
// which wine's lock of a Windows copy meets. The file is opened without
// following a link and made owner-only (0600; 0660 where the directory's
// group may write in it, whose members could change the directory
// anyway), so no account that may not write in the directory can open it
// to hold a lock of its own; the lock goes with the process (the file is
// never closed here: closing any descriptor of it would let the lock go).
//
// A holder that takes calls listens on an abstract local socket whose
// name it draws at random and writes into the claim file, which only the
// directory's owner (and root) can read; a later copy finds the claim
// taken, reads the name and connects, which is its call to come to the
// front, and waits a moment for the one byte with which the first copy
// answers. An account that can not read the file can not learn the name,
// so it can neither take the calls nor answer them. A holder that refuses
// calls (the terminal mode) writes "-": a call is refused at once.
#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/posix/posix_program.h"
#include "common/shell/program_copy.h"

namespace {

// How long a later copy waits for the first copy's answer. The first copy
// answers from its event loop; a handler that runs longer (a run over
// thousands of files) delays it.
constexpr int kAnswerWaitMs = 5000;
// How long a later copy waits for a holder that has just taken the claim
// to write where it takes calls.
constexpr int kNameWaitMs = 1000;

constexpr std::string_view kNamePrefix = "server-data-tools/";
constexpr std::size_t kNameDigits = 32;  // 16 random bytes
constexpr std::string_view kRefusesCalls = "-";

struct CopyAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

// The abstract address of the call name `name` ("server-data-tools/" and
// 32 hexadecimal digits); false when it is no such name (also one read
// while its holder was still writing it).
bool copyAddress(std::string_view name, CopyAddress& copy) {
  if (!name.starts_with(kNamePrefix) || name.size() != kNamePrefix.size() + kNameDigits ||
      name.size() + 1 > sizeof copy.address.sun_path)
    return false;
  for (char c : name.substr(kNamePrefix.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  copy.address.sun_family = AF_UNIX;
  name.copy(copy.address.sun_path + 1, name.size());  // sun_path[0] stays zero: abstract
  copy.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

// A call name no one can guess: 16 random bytes in hexadecimal.
std::string randomCallName() {
  unsigned char bytes[16];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return "";
  std::string name(kNamePrefix);
  char hex[3];
  for (unsigned char byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    name += hex;
  }
  return name;
}

// Puts `text` as the whole content of the claim file (over what an
// earlier holder wrote there).
void writeClaimFile(int file, std::string_view text) {
  if (pwrite(file, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
  (void)!ftruncate(file, static_cast<off_t>(text.size()));
}

// Listens on a fresh call name and writes it into the claim file; the
// listening descriptor, or -1.
int listenForCalls(int file) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    CopyAddress copy;
    const std::string name = randomCallName();
    if (!copyAddress(name, copy)) break;
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0) break;
    if (bind(listening, reinterpret_cast<const sockaddr*>(&copy.address), copy.length) == 0 &&
        listen(listening, 8) == 0) {
      writeClaimFile(file, name);
      return listening;
    }
    close(listening);
  }
  writeClaimFile(file, kRefusesCalls);
  return -1;
}

// What the claim file names as the holder's call name; empty while the
// holder has not written it yet (or is a Windows copy, which takes its
// calls otherwise), "-" for a holder that refuses calls.
std::string claimFileText(const char* tool) {
  const int file = open(claimFileName(tool).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return "";
  char text[sizeof(sockaddr_un{}.sun_path)];
  const ssize_t length = pread(file, text, sizeof text, 0);
  close(file);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : "";
}

void sleepMs(int ms) {
  const timespec pause{.tv_sec = 0, .tv_nsec = ms * 1000000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

CopyClaim claimProgramDirectory(const char* tool, CopyCalls calls) {
  struct stat directory;
  if (stat(".", &directory) != 0) return {.result = ClaimResult::NotMade};
  const mode_t mode = directory.st_mode & S_IWGRP ? 0660 : 0600;
  const int file = open(claimFileName(tool).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (file < 0) return {.result = ClaimResult::NotMade};
  struct stat status;
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return {.result = ClaimResult::NotMade};
  }
  // A claim file that a Windows copy made has the modes of wine's files
  // (0640 under umask 022): its owner gives it the claim's mode.
  if (status.st_uid == geteuid() && (status.st_mode & 07777) != mode) fchmod(file, mode);
  struct flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(kClaimLockOffset);
  lock.l_len = static_cast<off_t>(kClaimLockLength);
  if (fcntl(file, F_SETLK, &lock) != 0) {
    const bool taken = errno == EAGAIN || errno == EACCES;
    close(file);
    return {.result = taken ? ClaimResult::HeldByAnother : ClaimResult::NotMade};
  }
  // Held until the process ends: the file stays open.
  if (calls == CopyCalls::Refused) {
    writeClaimFile(file, kRefusesCalls);
    return {.result = ClaimResult::Held};
  }
  return {.result = ClaimResult::Held, .calls = listenForCalls(file)};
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
  for (int waited = 0;; waited += 50) {
    const std::string name = claimFileText(tool);
    if (name == kRefusesCalls) return false;
    if (copyAddress(name, copy)) break;
    if (waited >= kNameWaitMs) return false;
    sleepMs(50);
  }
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
