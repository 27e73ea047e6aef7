// Whose rights a run acts with. Operators often start the tools as root
// (over SSH, with sudo) in a server directory that belongs to the game
// server's own account. Such a run does every file operation with that
// account's rights (its user, group and supplementary groups), as if the
// account had started it: no link, race or planted name in the directory
// can then reach anything the account could not touch already, and what
// the run makes belongs to the account. A run by the owner itself, or by
// root in a directory root owns, keeps the rights it was started with.
// The rule is here; the platform takes the rights (posix_run_account.cpp;
// on Windows a run always keeps the rights it was started with).
#pragma once

#include <cstdint>
#include <functional>

#include "common/text/text.h"

// Which rights a run takes in a directory owned by the account number
// `directoryOwner` (0: root), started as root (effective user 0) or not.
//   rightsForRun(true, 65534) == RunRights::AsOwner
enum class RunRights { AsStarted, AsOwner };
RunRights rightsForRun(bool startedAsRoot, uint32_t directoryOwner);

// What a process's run acts as.
struct RunAccount {
  enum class Outcome {
    AsStarted,  // the rights it was started with
    AsOwner,    // the directory owner's
    Refused,    // the owner's rights were needed and could not be taken
  };
  Outcome outcome = Outcome::AsStarted;
  Text ownerName;  // GBK: the owner's account name, or its number where it has none
};

// Takes the rights rightsForRun chooses for the current directory, before
// the first file of it is read, and notes the outcome (runAccount). On
// POSIX (posix_run_account.cpp); Windows has no such rule: AsStarted.
RunAccount actAsDirectoryOwner();

// The outcome noted for this process: AsStarted until one is noted.
const RunAccount& runAccount();

// Notes `account` with the platform's two steps between the rights: back
// to those the process was started with, and again to the owner's.
void noteRunAccount(const RunAccount& account, void (*toStartingRights)(), void (*toOwnerRights)());

// Runs `work` with the rights the process was started with, then takes
// the owner's again: for what lies outside the server directory and
// belongs to whoever started the program (Kestrane's item table, under
// root's home by default). Where the run keeps its starting rights,
// simply runs `work`.
void withStartingRights(const std::function<void()>& work);

// The log line of a run that acts as the owner ("以服务器目录所有者 nobody
// 的身份读写文件…", GBK, ending in CR LF); empty for one that does not.
Text runAccountLogLine();

// The message that refuses a run whose owner's rights could not be taken,
// naming the owner (GBK).
Text runAccountRefusal();
