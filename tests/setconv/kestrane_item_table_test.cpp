// Kestrane's start label with an item table it can not read: the operator
// is told which table and why before any picker opens, no run starts and
// the set list keeps its bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "setconv/item_picker.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"

namespace {

// A committed Paradox table of the reader's fixtures.
std::string fixtureTable(const std::string& name) {
  // The name may include a subfolder, as in "corrupt/cycle.DB".
  return readBytes(std::string(CATALOGUE_FIXTURES) + "/" + name);
}

// The message for a missing item table on Linux: the table, the host
// places drive D: was looked for (under `winePrefix`, then /mnt/d), one a
// line, and that nothing was written.
Text missingTableMessage(const std::string& winePrefix) {
  const KestraneTexts& texts = kestraneTexts();
  return texts.itemTableNotFound + texts.itemTableLookedIn + "\r\n" +
         gbk(winePrefix + "/dosdevices/d:/Mirserver/Mud2/DB/StdItems.DB") +
         "\r\n/mnt/d/Mirserver/Mud2/DB/StdItems.DB" + texts.nothingWritten;
}

// The message the start label shows in `server`, with the operator's
// script of one press and its dismissal.
std::vector<Text> startLabelMessages(const KestraneServer& server) {
  return runKestrane(server, {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)}).messages;
}

struct TableCase {
  const char* what;
  std::function<void(const KestraneServer&)> place;  // puts the table (or not) in place
  Text KestraneTexts::*message;                       // nullptr: the missing-table message
};

TEST(KestraneItemTable, AnUnreadableTableIsNamedWithItsReasonBeforeAnyPicker) {
  const std::string table = "/StdItems.DB";
  const TableCase cases[] = {
      {"no table", [](const KestraneServer&) {}, nullptr},
      {"no drive D:",
       [](const KestraneServer& s) { std::filesystem::remove_all(s.server.root + "/D"); }, nullptr},
      {"a directory in its place",
       [&](const KestraneServer& s) { std::filesystem::create_directory(s.itemDatabase + table); },
       &KestraneTexts::itemTableNotAFile},
      {"a named pipe in its place",
       [&](const KestraneServer& s) { ASSERT_EQ(mkfifo((s.itemDatabase + table).c_str(), 0644), 0); },
       &KestraneTexts::itemTableNotAFile},
      {"a damaged block chain",
       [&](const KestraneServer& s) { writeBytes(s.itemDatabase + table, fixtureTable("corrupt/cycle.DB")); },
       &KestraneTexts::itemTableDamaged},
      {"not a table at all",
       [&](const KestraneServer& s) { writeBytes(s.itemDatabase + table, std::string(4096, 'x')); },
       &KestraneTexts::itemTableDamaged},
      {"password-protected",
       [&](const KestraneServer& s) { writeBytes(s.itemDatabase + table, fixtureTable("items_v7_enc.DB")); },
       &KestraneTexts::itemTableDamaged},
      {"beyond the size limit (sparse)",
       [&](const KestraneServer& s) {
         s.writeItems(smallItemTable());
         ASSERT_EQ(truncate((s.itemDatabase + table).c_str(), (off_t{64} << 20) + 1), 0);
       },
       &KestraneTexts::itemTableTooLarge},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    server.writeSuitFile("one|1\r\ntwo|2\r\n");
    c.place(server);
    writeBytes(server.setListPath(), "old\r\n");
    const HeadlessRun run = runKestrane(
        server, {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
    const Text expected =
        c.message ? kestraneTexts().*c.message : missingTableMessage(server.server.root + "/wine");
    EXPECT_EQ(run.messages, std::vector<Text>{expected});
    for (const std::string& shown : run.windowsShown) EXPECT_NE(shown, itemPickerWindow.name);
    EXPECT_EQ(server.setList(), "old\r\n");
    EXPECT_EQ(run.exitCode, 0);
  }
}

// Once the table is put right, the next press of the start label starts
// the run as usual.
TEST(KestraneItemTable, TheStartLabelWorksOnceTheTableIsThere) {
  KestraneServer server;
  server.writeSuitFile("one|1\r\n");
  std::vector<Text> listed;
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), dismissMessage(),
               inspect([&] { server.writeItems(smallItemTable()); }), pressLabel(startLabel),
               inspect([&] { listed = listedItems(); }), tickItem(itemList, 4),
               clickButton(doneButton), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_EQ(run.messages,
            (std::vector<Text>{missingTableMessage(server.server.root + "/wine"),
                               kestraneTexts().completion}));
  EXPECT_EQ(listed.size(), 7u);
  const std::string ticked = std::string(1, '\t').append(gbk("裁决之杖")).append("|\t");
  EXPECT_NE(server.setList().find(ticked), std::string::npos);
}

// Without WINEPREFIX drive D: is looked for in the default prefix under
// $HOME; the message names that place, spelled with its Chinese name.
TEST(KestraneItemTable, TheMissingTableMessageNamesTheDefaultPrefixWithoutWinePrefix) {
  KestraneServer server;
  server.writeSuitFile("one|1\r\n");
  const char* home = std::getenv("HOME");
  const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
  const std::string newHome = server.server.root + "/家";
  std::filesystem::create_directory(newHome);
  unsetenv("WINEPREFIX");
  setenv("HOME", newHome.c_str(), 1);
  const std::vector<Text> messages = startLabelMessages(server);
  if (savedHome) setenv("HOME", savedHome->c_str(), 1); else unsetenv("HOME");
  EXPECT_EQ(messages, std::vector<Text>{missingTableMessage(newHome + "/.wine")});
}

}  // namespace
