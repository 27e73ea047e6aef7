// Talmere on Windows with monster equipment files whose names GBK can not
// write (Korean): each is converted like any other, and logged with '?'
// for what GBK can not show; two such names are told apart.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";

std::filesystem::path monsterDir(const TempServer& server) {
  return std::filesystem::path(server.envir) / L"MonUseItems";
}

void writeWide(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readWide(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TalmereNamesWin32, ANameWithoutAGbkFormIsConvertedAndLoggedAsGbkCanShowIt) {
  TempServer server;
  const std::filesystem::path korean = monsterDir(server) / L"\uD55C\uAD6D.txt";   // 한국.txt
  const std::filesystem::path korean2 = monsterDir(server) / L"\uC870\uC120.txt";  // 조선.txt
  writeWide(korean, sourceFile);
  writeWide(korean2, sourceFile + "Magic=z\r\n");
  writeBytes(monsterFile(server, "good.txt"), sourceFile);
  Text shown;
  runTalmere(server, {readLogBox(&shown), pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  EXPECT_EQ(readWide(korean), targetFile);
  EXPECT_EQ(readWide(korean2), targetFile + "UseSkill=z\r\n");
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile);
  EXPECT_EQ(shown.substr(0, expectedBanner(3).size()), expectedBanner(3));
  EXPECT_NE(shown.find(expectedLogLine("??.txt")), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine("??~2.txt")), Text::npos);
  EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos);
  std::size_t left = 0;  // no temporary file left
  for (const auto& entry : std::filesystem::directory_iterator(monsterDir(server))) {
    left += entry.path().extension() == L".tmp";
  }
  EXPECT_EQ(left, 0u);
}

}  // namespace
