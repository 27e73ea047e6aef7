// Taking the rights of the server directory's owner on POSIX systems
// (run_account.h): the owner's user, its group and supplementary groups
// from its account entry (getgrouplist), or the directory's group alone
// where the owner has no entry.
//
// Only the effective ids change (setgroups, setegid, seteuid); the real
// and saved user ids stay root's. The kernel checks every open, make,
// link, rename, removal and change of mode or owner against the effective
// ids, so the run can do no more in the directory than the owner could,
// and what it makes is the owner's. Keeping root's saved id has two uses:
// the owner's processes can neither signal the run (a signal needs the
// sender's real or effective id to be the target's real or saved one) nor
// trace it (that needs every id to match; the change of effective id also
// leaves the process undumpable, its /proc entries root's), and the run
// can take root's rights back for what lies outside the directory and is
// root's: Kestrane's item table, under root's home by default
// (withStartingRights), read with root's rights for that read alone. The
// display connection is made before the change, with root's XAUTHORITY.
// glibc makes each of these calls on every thread of the process.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/shell/run_account.h"
#include "common/text/gbk.h"

namespace {

struct Rights {
  uid_t user = 0;
  gid_t group = 0;
  std::vector<gid_t> groups;
};

Rights& startingRights() {
  static Rights rights;
  return rights;
}

Rights& ownerRights() {
  static Rights rights;
  return rights;
}

// The process's rights as they are now.
Rights currentRights() {
  Rights rights{.user = geteuid(), .group = getegid(), .groups = {}};
  const int count = getgroups(0, nullptr);
  if (count > 0) {
    rights.groups.resize(static_cast<std::size_t>(count));
    rights.groups.resize(static_cast<std::size_t>(std::max(0, getgroups(count, rights.groups.data()))));
  }
  return rights;
}

// The rights of the account `user`, the owner of a directory of the group
// `directoryGroup`; `name` its name, or its number where it has no entry.
Rights accountRights(uid_t user, gid_t directoryGroup, std::string* name) {
  Rights rights{.user = user, .group = directoryGroup, .groups = {directoryGroup}};
  *name = std::to_string(user);
  const passwd* entry = getpwuid(user);
  if (!entry) return rights;
  *name = entry->pw_name;
  rights.group = entry->pw_gid;
  int count = 16;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    int found = count;
    if (getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &found) >= 0) {
      groups.resize(static_cast<std::size_t>(found));
      rights.groups = std::move(groups);
      return rights;
    }
    count = found > count ? found : count * 2;
  }
  rights.groups = {entry->pw_gid};
  return rights;
}

// The groups first: setgroups and setegid need root's rights, which the
// change of the effective user gives up until it is changed back.
bool takeRights(const Rights& rights) {
  return setgroups(rights.groups.size(), rights.groups.data()) == 0 && setegid(rights.group) == 0 &&
         seteuid(rights.user) == 0 && geteuid() == rights.user && getegid() == rights.group;
}

bool takeBackRights(const Rights& rights) {
  return seteuid(rights.user) == 0 && setegid(rights.group) == 0 &&
         setgroups(rights.groups.size(), rights.groups.data()) == 0;
}

void toStartingRights() {
  // Failing, the read goes on with the owner's rights: nothing is lost.
  takeBackRights(startingRights());
}

// A run that acts as the owner never goes on with root's rights.
void toOwnerRights() {
  if (takeRights(ownerRights())) return;
  std::fputs("the server directory owner's rights could not be taken again\n", stderr);
  std::abort();
}

Text gbkName(const std::string& name) { return utf8ToGbk(name).value_or(Text(name)); }

}  // namespace

RunAccount actAsDirectoryOwner() {
  struct stat directory;
  if (stat(".", &directory) != 0 ||
      rightsForRun(geteuid() == 0, static_cast<uint32_t>(directory.st_uid)) == RunRights::AsStarted) {
    noteRunAccount({}, nullptr, nullptr);
    return runAccount();
  }
  std::string name;
  startingRights() = currentRights();
  ownerRights() = accountRights(directory.st_uid, directory.st_gid, &name);
  RunAccount account{.outcome = RunAccount::Outcome::AsOwner, .ownerName = gbkName(name)};
  if (!takeRights(ownerRights())) {
    takeBackRights(startingRights());
    account.outcome = RunAccount::Outcome::Refused;
  }
  noteRunAccount(account, toStartingRights, toOwnerRights);
  return account;
}
