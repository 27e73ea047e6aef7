// An edit that another program makes to a monster equipment file while
// Talmere runs, between Talmere's read of the file and its replacement,
// is never lost: the file keeps that program's bytes and its log line
// says it was changed meanwhile. A save that changed no byte loses
// nothing, so such a file is converted.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/file_calls.h"
#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"

namespace {

const std::string sourceFile = "[BaseInfo]\r\nDressName=x\r\nMagic=y\r\n";
const std::string targetFile = "[Info]\r\nUseItems0=x\r\nUseSkill=y\r\n";

// The other program's edit, made once when Talmere starts the rewrite of
// edited.txt (its temporary file is created), that is after Talmere read it.
std::function<void()> pendingEdit;

FileResult openEditingFirst(const char* path, OpenMode mode, FileHandle* file) {
  const std::string_view named = path;
  if (mode == OpenMode::CreateTemp && named.ends_with("edited.txt.tmp") && pendingEdit) {
    std::function<void()> edit = std::move(pendingEdit);
    pendingEdit = nullptr;
    edit();
  }
  return hostFileSystem().open(path, mode, file);
}

void writeOver(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct EditCase {
  const char* what;
  std::function<void(const std::string& path)> edit;
  bool converted;        // the edit changed no byte: the file is converted
  std::string expected;  // what edited.txt holds after the run
};

TEST(TalmereEdits, AFileChangedDuringTheRunKeepsTheOtherProgramsBytes) {
  const std::string inPlace = "[BaseInfo]\r\nDressName=z\r\nMagic=y\r\n";  // as long as the original
  const EditCase cases[] = {
      {"appended", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "Magic=w\r\n"; },
       false, sourceFile + "Magic=w\r\n"},
      {"rewritten in place, same size", [&](const std::string& p) { writeOver(p, inPlace); }, false, inPlace},
      {"saved by rename", [&](const std::string& p) {
         writeBytes(p + ".new", inPlace);
         std::filesystem::rename(p + ".new", p);
       }, false, inPlace},
      {"saved by rename, every byte the same", [](const std::string& p) {
         writeBytes(p + ".new", sourceFile);
         std::filesystem::rename(p + ".new", p);
       }, true, targetFile},
      {"only its time touched", [](const std::string& p) {
         std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now());
       }, true, targetFile},
  };
  for (const EditCase& c : cases) {
    TempServer server;
    writeBytes(monsterFile(server, "good.txt"), sourceFile);
    const std::string edited = monsterFile(server, "edited.txt");
    writeBytes(edited, sourceFile);
    // Saved an hour ago: its stamp alone could tell an untouched file.
    std::filesystem::last_write_time(edited, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    pendingEdit = [&] { c.edit(edited); };
    fileSystem().open = openEditingFirst;
    const Text shown = pressStartOnce(server);
    restoreFileSystem();
    EXPECT_EQ(pendingEdit, nullptr) << c.what << ": the edit was made";
    EXPECT_EQ(readBytes(edited), c.expected) << c.what;
    const Text line = "edited.txt" + (c.converted ? talmereTexts().convertedLine : changedGbk + "\r\n");
    EXPECT_NE(shown.find(line), Text::npos) << c.what;
    EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile) << c.what;
    EXPECT_NE(shown.find(expectedLogLine("good.txt")), Text::npos) << c.what;
    EXPECT_EQ(hostListingOrder(server).size(), 2u) << c.what;  // no temporary file left
  }
}

// A file removed meanwhile is not brought back.
TEST(TalmereEdits, AFileRemovedDuringTheRunStaysRemoved) {
  TempServer server;
  writeBytes(monsterFile(server, "good.txt"), sourceFile);
  const std::string edited = monsterFile(server, "edited.txt");
  writeBytes(edited, sourceFile);
  pendingEdit = [&] { std::filesystem::remove(edited); };
  fileSystem().open = openEditingFirst;
  const Text shown = pressStartOnce(server);
  restoreFileSystem();
  EXPECT_FALSE(pathExists(edited));
  EXPECT_NE(shown.find("edited.txt" + changedGbk + "\r\n"), Text::npos);
  EXPECT_EQ(readBytes(monsterFile(server, "good.txt")), targetFile);
}

}  // namespace
