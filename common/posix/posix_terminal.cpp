// The terminal mode's system calls on POSIX systems: the arguments as
// given, the program directory from /proc/self/exe, text written in the
// locale's encoding (UTF-8, or GBK or GB18030 where the locale says so),
// and SIGINT, SIGTERM and SIGPIPE caught.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "common/shell/run_stop.h"
#include "common/shell/terminal_platform.h"

namespace {

// The code set the locale's name gives ("zh_CN.GBK@x" -> "GBK"), for a
// locale this system does not hold.
std::string codeSetOfName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string name = value;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return name.substr(0, name.find('@')) == "zh_CN" ? "GB2312" : "";
    name = name.substr(dot + 1);
    return name.substr(0, name.find('@'));
  }
  return "";
}

// The encoding text must have for the terminal: the locale's code set
// when it is a Chinese one, else UTF-8 (none to convert to).
const char* terminalEncoding() {
  std::string codeSet;
  if (const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
    codeSet = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
  } else {
    codeSet = codeSetOfName();
  }
  const char* set = codeSet.c_str();
  if (strcasecmp(set, "GB18030") == 0) return "GB18030";
  for (const char* gbk : {"GBK", "CP936", "GB2312", "EUC-CN", "eucCN"})
    if (strcasecmp(set, gbk) == 0) return "GBK";
  return nullptr;
}

// `utf8` in `encoding`; a character it can not hold becomes "?".
std::string encoded(std::string_view utf8, const char* encoding) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      const std::size_t used = static_cast<std::size_t>(to - out.data());
      out.resize(out.size() * 2);
      to = out.data() + used;
      outLeft = out.size() - used;
    } else if (outLeft > 0) {  // a character it can not hold, or a broken one
      *to++ = '?';
      --outLeft;
      ++in;
      --inLeft;
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) ++in, --inLeft;
    }
  }
  iconv_close(converter);
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

void askToStop(int) { requestRunStop(); }

}  // namespace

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

std::string currentDirectoryPath() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

char platformPathSeparator() { return '/'; }

bool writeTerminal(TerminalStream stream, std::string_view utf8) {
  static const char* const encoding = terminalEncoding();
  const std::string converted = encoding ? encoded(utf8, encoding) : std::string();
  std::string_view bytes = encoding ? std::string_view(converted) : utf8;
  const int fd = stream == TerminalStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EBADF) return true;  // no such stream: nothing to write to
    if (written <= 0) return false;  // a full disk, a closed pipe
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void catchStopRequests() {
  struct sigaction action {};
  action.sa_handler = askToStop;
  action.sa_flags = SA_RESTART;  // the file calls under way go on
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void runEndedForStopRequests() {}
