// Host paths: letter case found on disk, GBK names, raw-byte names, drive
// letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/files/host_paths.h"
#include "tests/common/file_fixture.h"

namespace {

namespace fs = std::filesystem;

using HostPath = InServerDir;

TEST_F(HostPath, SpellsComponentsAsOnDisk) {
  writeBytes(server_.path("Envir/merchant.TXT"), "x");
  fs::create_directories(server_.path("Data/Sub"));
  fs::create_directories(server_.path("data"));
  const std::pair<const char*, const char*> cases[] = {
      {".\\Envir\\Merchant.txt", "./Envir/merchant.TXT"},
      {".\\ENVIR\\MERCHANT.TXT", "./Envir/merchant.TXT"},
      {"Envir\\UserData", "Envir/UserData"},
      // Written spelling first when it exists, whatever else does.
      {".\\data", "./data"},
      {".\\Data\\SUB", "./Data/Sub"},
      // A missing component and everything after it stay as written.
      {".\\Envir\\New\\userdata.txt", "./Envir/New/userdata.txt"},
      {".\\\\Envir\\\\", "./Envir"},
      {"", "."}};
  for (const auto& [path, expected] : cases) EXPECT_EQ(hostPath(path), expected) << path;
}

TEST_F(HostPath, ConvertsGbkNames) {
  writeBytes(server_.path("Envir/UserData/套装.txt"), "x");
  EXPECT_EQ(hostPath(".\\Envir\\UserData\\\xCC\xD7\xD7\xB0.TXT"), "./Envir/UserData/套装.txt");
  // 0x81 0x5C is one character, not a separator.
  EXPECT_EQ(hostPath(".\\Envir\\\x81\x5C.txt"), "./Envir/乗.txt");
}

TEST_F(HostPath, ReachesNamesThatDoNotConvert) {
  // Neither is UTF-8; the second is valid GBK ("信") and so would convert
  // to a different host name.
  for (const std::string raw : {"\xFF\xFE.txt", "\xD0\xC5"}) {
    writeBytes(server_.envir + "/" + raw, "raw");
    const Text name = textNameOf(raw);
    EXPECT_EQ(name, raw);
    EXPECT_EQ(readBytes(hostPath(".\\Envir\\" + name)), "raw");
  }
}

// A name found without regard to case where the name on disk is not
// GBK: 0x80 and a lead byte before "." stand alone, so the letters after
// them are still letters.
TEST_F(HostPath, FindsNamesThatAreNotGbkWithoutRegardToCase) {
  const std::pair<std::string, const char*> cases[] = {
      {"caf\xE9.txt", ".\\Envir\\CAF\xE9.TXT"},
      {"\x80" "a.txt", ".\\Envir\\\x80" "A.TXT"},
      {"\xE0\xB8\x81.txt", ".\\ENVIR\\\xE0\xB8\x81.Txt"}};
  for (const auto& [onDisk, path] : cases) {
    writeBytes(server_.envir + "/" + onDisk, "x");
    EXPECT_EQ(hostPath(path), "./Envir/" + onDisk) << onDisk;
  }
}

TEST_F(HostPath, TellsDirectories) {
  writeBytes(server_.path("Envir/Merchant.txt"), "x");
  fs::create_directory_symlink(server_.envir, server_.path("Linked"));
  const std::pair<const char*, bool> cases[] = {
      {".\\envir\\userdata", true}, {".\\Linked", true}, {".", true},
      {".\\Envir\\Merchant.txt", false}, {".\\Nowhere", false}};
  for (const auto& [path, directory] : cases) EXPECT_EQ(isDirectoryPath(path), directory) << path;
  // The check goes through the system-call table.
  injectFault({.call = FileCall::StatPath, .error = EIO});
  EXPECT_FALSE(isDirectoryPath(".\\Envir"));
}

TEST(HostNames, ConvertBetweenGbkAndUtf8) {
  EXPECT_EQ(hostNameOf("\xD0\xC5\xCF\xA2.txt"), "信息.txt");
  EXPECT_EQ(textNameOf("信息.txt"), "\xD0\xC5\xCF\xA2.txt");
  EXPECT_EQ(hostNameOf("plain.txt"), "plain.txt");
  EXPECT_EQ(hostNameOf("\x81\x7F"), "\x81\x7F");        // no GBK character
  EXPECT_EQ(textNameOf("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");  // no GBK form
}

TEST_F(HostPath, MapsDriveLettersThroughTheWinePrefix) {
  const std::string db = makeItemDatabaseDir(server_);
  const std::string prefix = std::getenv("WINEPREFIX");
  EXPECT_EQ(hostPath("D:\\Mirserver\\Mud2\\DB"), prefix + "/dosdevices/d:/Mirserver/Mud2/DB");
  EXPECT_EQ(hostPath("d:\\mirserver\\MUD2\\db"), prefix + "/dosdevices/d:/Mirserver/Mud2/DB");
  EXPECT_TRUE(fs::equivalent(hostPath("D:\\Mirserver\\Mud2\\DB"), db));
  // No dosdevices entry for E: in the prefix: /mnt/e.
  EXPECT_EQ(hostPath("E:\\Mirserver"), "/mnt/e/Mirserver");
  unsetenv("WINEPREFIX");
}

}  // namespace

namespace {

TEST(HostNamePrefix, EndsAtACharacterBoundary) {
  const std::string name = "\xE5\xA5\x97\xE8\xA3\x85.txt";  // 套装.txt
  const std::pair<std::size_t, std::string_view> cases[] = {
      {2, ""}, {3, "\xE5\xA5\x97"}, {5, "\xE5\xA5\x97"}, {6, "\xE5\xA5\x97\xE8\xA3\x85"}, {20, name}};
  for (const auto& [most, expected] : cases) EXPECT_EQ(hostNamePrefix(name, most), expected) << most;
}

}  // namespace
