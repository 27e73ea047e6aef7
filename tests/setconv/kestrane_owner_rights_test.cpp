// Kestrane started as root in a server directory that belongs to
// another account (nobody): the run acts with that account's rights, yet
// reads its item table, which lies where only root can read it, with the
// rights it was started with; the set list and its backup are nobody's,
// and the log says whose rights the run acts with. The rights
// are the process's, so this suite is a program of its own with this one
// test; it needs root and an account "nobody", and is skipped otherwise.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/shell/run_account.h"
#include "common/shell/tool_main_window.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"
#include "tests/support/backup_dir.h"
#include "tests/support/play.h"

namespace {

namespace fs = std::filesystem;

// Every path below `top` (and `top`) that is not owned by `user`.
std::vector<std::string> notOwnedBy(const std::string& top, uid_t user) {
  std::vector<std::string> others;
  struct stat status;
  if (lstat(top.c_str(), &status) == 0 && status.st_uid != user) others.push_back(top);
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (lstat(entry.path().c_str(), &status) == 0 && status.st_uid != user) others.push_back(entry.path());
  }
  return others;
}

TEST(KestraneAsDirectoryOwner, ReadsTheItemTableWithRootsRightsAndWritesAsTheOwner) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the account nobody";
  const uid_t owner = nobody->pw_uid;
  const gid_t ownerGroup = nobody->pw_gid;
  KestraneServer server;
  server.writeSuitFile(gbk("祖玛套装=3|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|5|||||||||25|26|27|28|29|0") + "\r\n");
  server.writeItems(smallItemTable());
  writeBytes(server.setListPath(), "old list\r\n");
  // The server directory is nobody's; drive D: (server.root + "/D") is
  // root's alone, and the way to Mir200 may only be passed through.
  for (const auto& entry : fs::recursive_directory_iterator(server.server.mir200))
    ASSERT_EQ(lchown(entry.path().c_str(), owner, ownerGroup), 0);
  ASSERT_EQ(chown(server.server.mir200.c_str(), owner, ownerGroup), 0);
  ASSERT_EQ(chmod(server.server.root.c_str(), 0711), 0);
  ASSERT_EQ(chmod((server.server.root + "/D").c_str(), 0700), 0);

  const fs::path before = fs::current_path();
  fs::current_path(server.server.mir200);
  const RunAccount account = actAsDirectoryOwner();
  ASSERT_EQ(account.outcome, RunAccount::Outcome::AsOwner);
  EXPECT_EQ(account.ownerName, "nobody");
  EXPECT_EQ(geteuid(), owner);
  EXPECT_EQ(getuid(), 0u);  // the real id stays root's: the owner can not signal the run
  EXPECT_NE(faccessat(AT_FDCWD, "../D", R_OK, AT_EACCESS), 0) << "nobody reads drive D:";

  ProgramDescription program = kestraneProgram;
  program.logBox = kToolLogBox;
  Text log;
  const HeadlessRun run = play(server.server.mir200, program,
                               {inspect([&] { log = getText(logBox); }), pressLabel(startLabel),
                                tickItem(itemList, 0), clickButton(doneButton), dismissMessage(),
                                pressLabel(exitLabel)});
  // Back to root's rights for the checks and the clean-up.
  ASSERT_EQ(seteuid(0), 0);
  ASSERT_EQ(setegid(0), 0);
  fs::current_path(before);

  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  EXPECT_TRUE(log.ends_with("\r\n" + runAccountLogLine())) << log;
  EXPECT_NE(server.setList().find(gbk("屠龙|")), std::string::npos) << server.setList();
  EXPECT_EQ(notOwnedBy(server.server.mir200, owner), std::vector<std::string>{});
  EXPECT_EQ(backupRuns(server.server).size(), 1u);
}

}  // namespace
