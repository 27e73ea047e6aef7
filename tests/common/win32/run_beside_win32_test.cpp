// What a backup run keeps beside its folder on Windows: the file
// ".\转换备份\<run><suffix>" written whole and replaced by a later call,
// with the folder and its marker made first; nothing from a check run.
#include <memory>
#include <string>

#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"

namespace {

class RunBesideWin32 : public Win32FilesTest {};

const std::string kBackups = "\xD7\xAA\xBB\xBB\xB1\xB8\xB7\xDD";  // 转换备份 in GBK

TEST_F(RunBesideWin32, WritesBesideTheFolderAndReplacesWhatItWrote) {
  BackupRun run = BackupRun::start("Test");
  ASSERT_TRUE(run.keepBeside(".picks", "1\ta\tb|\r\n"));
  ASSERT_TRUE(run.keepBeside(".picks", "1\ta\tb|\r\n2\tc\t\r\n"));
  const Text folder = run.folderName();  // 转换备份\<run>, made by the first call
  ASSERT_TRUE(folder.starts_with(kBackups + "\\"));
  EXPECT_EQ(bytesAt(folder + ".picks"), "1\ta\tb|\r\n2\tc\t\r\n");
  // The folder, its marker and the picks; no temporary file.
  EXPECT_EQ(entriesOf(kBackups).size(), 3u);
  EXPECT_TRUE(entriesOf(folder).empty());
}

TEST_F(RunBesideWin32, ACheckRunWritesNothing) {
  BackupRun check = BackupRun::check();
  EXPECT_FALSE(check.keepBeside(".log", "log\r\n"));
  EXPECT_TRUE(entriesOf(kBackups).empty());
  EXPECT_EQ(bytesAt(kBackups), "<missing>");
}

}  // namespace
