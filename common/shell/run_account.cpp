// The rule of whose rights a run acts with, the outcome noted for the
// process, and its texts (run_account.h).
#include "common/shell/run_account.h"

#include "common/shell/shell_texts.h"

namespace {

struct NotedAccount {
  RunAccount account;
  void (*toStartingRights)() = nullptr;
  void (*toOwnerRights)() = nullptr;
};

NotedAccount& noted() {
  static NotedAccount account;
  return account;
}

}  // namespace

RunRights rightsForRun(bool startedAsRoot, uint32_t directoryOwner) {
  return startedAsRoot && directoryOwner != 0 ? RunRights::AsOwner : RunRights::AsStarted;
}

const RunAccount& runAccount() { return noted().account; }

void noteRunAccount(const RunAccount& account, void (*toStartingRights)(), void (*toOwnerRights)()) {
  noted() = {account, toStartingRights, toOwnerRights};
}

void withStartingRights(const std::function<void()>& work) {
  const NotedAccount& account = noted();
  if (account.account.outcome != RunAccount::Outcome::AsOwner || !account.toStartingRights ||
      !account.toOwnerRights) {
    work();
    return;
  }
  // The owner's rights come back also when `work` ends the program.
  struct Back {
    void (*toOwnerRights)();
    ~Back() { toOwnerRights(); }
  } back{account.toOwnerRights};
  account.toStartingRights();
  work();
}

Text runAccountLogLine() {
  const RunAccount& account = runAccount();
  if (account.outcome != RunAccount::Outcome::AsOwner) return {};
  return shellTexts().actsAsOwnerHead + account.ownerName + shellTexts().actsAsOwnerTail;
}

Text runAccountRefusal() {
  const Text& owner = runAccount().ownerName;
  return shellTexts().ownerRightsRefusedHead + owner + shellTexts().ownerRightsRefusedMiddle + owner +
         shellTexts().ownerRightsRefusedTail;
}
