// The runtime directory of a session that names none (a plain console, a
// virtual display): /tmp/runtime-<user>, private, named in XDG_RUNTIME_DIR.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/posix/posix_program.h"

// Qt warns on every start when the session names no runtime directory
// and then uses /tmp/runtime-<user>. That directory is made private here
// and named, so the tool starts quietly; a directory that is not the
// user's own with mode 0700 is left alone, and Qt says so as before.
void nameRuntimeDirectory() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const char* tmp = std::getenv("TMPDIR");
  const passwd* user = getpwuid(getuid());
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/runtime-" +
                          (user ? std::string(user->pw_name) : std::to_string(getuid()));
  mkdir(dir.c_str(), 0700);
  struct stat status;
  if (lstat(dir.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != getuid() || (status.st_mode & 0777) != 0700)
    return;
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}
