// A whole conversion run: the set list byte for byte, a run paused with
// Esc and resumed with the start label, long suit files, and a set list
// that can not be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include <string>
#include <vector>

#include "tests/support/file_calls.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"
#include "tests/support/faults.h"

namespace {

// A suit line of 32 fields: attribute fields "a<number>", field 16 as
// given, fields 17 to 24 "x", and a field after field 30.
std::string fullSuitLine(const std::string& field0, const std::string& field1,
                         const std::string& field16, const std::string& field30) {
  // Fields 17 to 24 and the one after field 30 hold markers that expectedLine never contains, so a
  // mapping that took a value from the wrong place would show up in the comparison. The index sets
  // the content: field 2 is "a2" and field 29 is "a29".
  std::vector<std::string> fields = {field0, field1};
  for (int i = 2; i < 16; ++i) fields.push_back(numbered("a", i));
  fields.push_back(field16);
  for (int i = 17; i < 25; ++i) fields.push_back("x");
  for (int i = 25; i < 30; ++i) fields.push_back(numbered("a", i));
  fields.push_back(field30);
  fields.push_back("after30");
  return suitLine(fields);
}

// The set-list line that fullSuitLine's suit gives.
std::string expectedLine(int n, const std::string& field1, const std::string& name,
                         const std::string& items, const std::string& scaled,
                         const std::string& field30) {
  // Column 5 is three groups of forty values parted by spaces: the two halves of the zero block,
  // then the attribute text. That last group is nineteen fields in the target order, the scaled
  // value and twenty zeros, 19 + 1 + 20 = 40. Fields 2 to 15 and 25 to 29 each appear once.
  return std::to_string(n) + "\t" + field1 + "\t" + name + "\t" + items + "\t" + zeroBlock() +
         " a2|a3|a6|a8|a10|a12|a14|a4|a5|a28|a29|a27|a25|a26|a7|a9|a11|a13|a15|" + scaled +
         twentyZeros() + "\t" + field30 + "\r\n";
}

// Presses done in `count` pickers in a row, ticking nothing.
void pressDone(std::vector<Action>& script, int count) {
  // One Done ends one suit's picker, so a script needs as many of them as there are suits still to
  // convert. With too few, the script runs out while the program waits and the test fails.
  for (int i = 0; i < count; ++i) script.push_back(clickButton(doneButton));
}

// Each suit varies field 0 and field 16, and its other fields carry its own number, so a value
// that slipped from one suit into another would be seen.
TEST(KestraneRun, WritesTheSetListByteForByte) {
  struct Suit {
    std::string field0, field16, name, scaled;
  };
  // The name is field 0 up to "=", so "=nameless" gives an empty name. Field 16 is scaled by ten
  // from its leading integer, "12abc" to 120, while zero, empty and plain letters all give 100.
  // The largest row goes past 32 bits: 2147483647 becomes 21474836470.
  const std::vector<Suit> suits = {
      {gbk("雷霆套装=雷霆战甲"), "15", gbk("雷霆套装"), "150"},
      {"minus", "-3", "minus", "-30"},
      {"zero", "0", "zero", "100"},
      {"=nameless", "", "", "100"},
      {"letters", "abc", "letters", "100"},
      {"mixed", "12abc", "mixed", "120"},
      {"wide", "\xA3\xB1\xA3\xB5", "wide", "150"},
      {"largest", "2147483647", "largest", "21474836470"},
  };
  KestraneServer server;
  std::string suitFile;
  for (std::size_t i = 0; i < suits.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    suitFile += fullSuitLine(suits[i].field0, "f1-" + k, suits[i].field16, "f30-" + k) + "\r\n";
  }
  server.writeSuitFile(suitFile);
  server.writeItems(smallItemTable());
  // The 5000 bytes are more than the eight expected lines take, so a write that left the old tail
  // in place would fail the final comparison.
  writeBytes(server.setListPath(), std::string(5000, 'o') + "\r\n");  // an older, longer list

  // Both ticks come before the first Done, so they belong to the first suit alone. The other seven
  // suits must come out with an empty item column, which shows that ticks do not carry over to the
  // next picker.
  std::vector<Action> script = {pressLabel(startLabel), tickItem(itemList, 0),
                                tickItem(itemList, 1)};
  pressDone(script, static_cast<int>(suits.size()));
  script.push_back(dismissMessage());
  script.push_back(pressLabel(exitLabel));
  const HeadlessRun run = runKestrane(server, std::move(script));

  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  std::string expected;
  for (std::size_t i = 0; i < suits.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    expected += expectedLine(static_cast<int>(i + 1), "f1-" + k, suits[i].name,
                             i == 0 ? gbk("屠龙|Sword|") : "", suits[i].scaled, "f30-" + k);
  }
  // Forty zeros and 39 bars are 79 bytes, and two such halves with a space between them make 159.
  // This pins the helper itself, because the expected text is built from it.
  EXPECT_EQ(zeroBlock().size(), 159u);
  EXPECT_EQ(server.setList(), expected);
}

TEST(KestraneRun, SuitLinesWithFewFieldsGiveWellFormedLines) {
  KestraneServer server;
  // Two suits: the first CR LF ends the short line and the second ends an empty line, which still
  // counts as a suit. The script therefore presses Done twice.
  server.writeSuitFile("short=x|f1\r\n\r\n");
  server.writeItems(noEquipmentItemTable());
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), clickButton(doneButton), clickButton(doneButton),
               dismissMessage(), pressLabel(exitLabel)});
  const std::string emptyAttributes = emptyAttributeText();
  // The empty line still gets its number and all its columns. After "2" come four tabs in a row,
  // because field 1, the name and the items between them are empty.
  EXPECT_EQ(server.setList(), "1\tf1\tshort\t\t" + zeroBlock() + emptyAttributes + "\t\r\n" +
                                  "2\t\t\t\t" + zeroBlock() + emptyAttributes + "\t\r\n");
}

// Esc in the second picker settles suit "two" without items, even though a row was ticked, and
// stops the run before anything is written. The next press of the start label goes on with "three"
// instead of showing "two" again.
TEST(KestraneRun, EscPausesTheRunAndTheStartLabelResumesIt) {
  KestraneServer server;
  server.writeSuitFile("one|1\r\ntwo|2\r\nthree|3\r\n");
  server.writeItems(smallItemTable());
  // Starts as true, so the check below can pass only if the inspect step ran and found no file.
  bool listedBeforeResume = true;
  Text caption;
  Text logText;
  const HeadlessRun run = runKestrane(
      server,
      {pressLabel(startLabel), tickItem(itemList, 0), clickButton(doneButton),
       tickItem(itemList, 1), pressEsc(itemPickerWindow),
       inspect([&] { listedBeforeResume = pathExists(server.setListPath()); }),
       pressLabel(startLabel), inspect([&] { caption = windowText(itemPickerWindow); }),
       tickItem(itemList, 6), clickButton(doneButton), dismissMessage(),
       inspect([&] { logText = getText(logBox); }), pressLabel(exitLabel)});
  EXPECT_FALSE(listedBeforeResume);
  EXPECT_EQ(caption, kestraneTexts().pickerCaptionStart + "three" + kestraneTexts().pickerCaptionEnd);
  // From the end of column 4 to the end of column 5, for empty attribute fields.
  const std::string tail = std::string("\t").append(zeroBlock()).append(emptyAttributeText());
  EXPECT_EQ(server.setList(), "1\t1\tone\t" + gbk("屠龙|") + tail + "\t\r\n" +
                                  "2\t2\ttwo\t" + tail + "\t\r\n" +
                                  "3\t3\tthree\t" + gbk("魔杖|") + tail + "\t\r\n");
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  // Read after the completion message: the log box holds the count of all three suits and the
  // waiting line, with nothing added by the pause.
  EXPECT_EQ(logText, kestraneTexts().suitCountBanner + "3" + kestraneTexts().waitingLine);
}

// Here Esc falls on the last suit, so no picker is left to open. The next press of the start label
// goes straight to writing the list and showing the completion message, and a further press does
// the same again.
TEST(KestraneRun, StartLabelWithNoSuitLeftWritesTheListAsItStands) {
  KestraneServer server;
  server.writeSuitFile("one|1\r\ntwo|2\r\n");
  server.writeItems(smallItemTable());
  bool listedAfterEsc = true;
  // Taken between the two writes. Comparing both this copy and the final file shows that the
  // second write replaces the list and does not append the suits again.
  std::string afterFirstWrite;
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), tickItem(itemList, 2), clickButton(doneButton),
               pressEsc(itemPickerWindow),
               inspect([&] { listedAfterEsc = pathExists(server.setListPath()); }),
               pressLabel(startLabel), dismissMessage(),
               inspect([&] { afterFirstWrite = server.setList(); }),
               pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_FALSE(listedAfterEsc);
  // From the end of column 4 to the end of column 5, for empty attribute fields.
  const std::string tail = std::string("\t").append(zeroBlock()).append(emptyAttributeText());
  const std::string expected = "1\t1\tone\tsword|" + tail + "\t\r\n" + "2\t2\ttwo\t" + tail + "\t\r\n";
  EXPECT_EQ(afterFirstWrite, expected);
  EXPECT_EQ(server.setList(), expected);
  EXPECT_EQ(run.messages,
            (std::vector<Text>{kestraneTexts().completion, kestraneTexts().completion}));
  // Adds one for each shown window that bears the picker's name. Two means one picker per suit, so
  // neither of the later start presses opened another.
  int pickersShown = 0;
  for (const std::string& name : run.windowsShown) pickersShown += name == itemPickerWindow.name;
  EXPECT_EQ(pickersShown, 2);
}

TEST(KestraneRun, ConvertsEverySuitOfALongSuitFile) {
  const int suits = 2000;
  KestraneServer server;
  server.writeItems(noEquipmentItemTable());  // every picker is empty
  std::string suitFile;
  for (int i = 1; i <= suits; ++i) suitFile += numbered("s", i) + "|" + std::to_string(i) + "\r\n";
  server.writeSuitFile(suitFile);
  std::vector<Action> script = {pressLabel(startLabel)};
  // All 2000 pickers need their own Done, even though they list nothing.
  pressDone(script, suits);
  script.push_back(dismissMessage());
  script.push_back(pressLabel(exitLabel));
  const HeadlessRun run = runKestrane(server, std::move(script));
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  const std::string list = server.setList();
  std::size_t lines = 0;
  // Counts line ends, resuming two bytes after each match so that the same CR LF is not found
  // again.
  for (std::size_t at = list.find("\r\n"); at != std::string::npos; at = list.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, static_cast<std::size_t>(suits));
  const std::string last = std::to_string(suits);
  // The leading CR LF ties the match to the start of a line, and the two tabs at the end show the
  // empty item column. For suit 2000 the text is CR LF, 2000, tab, 2000, tab, s2000 and two tabs.
  EXPECT_NE(list.find("\r\n" + last + "\t" + last + "\ts" + last + "\t\t"), std::string::npos);
}

struct UnwritableCase {
  const char* what;
  void (*block)(const std::string& setListPath);  // puts old bytes in place, then blocks the write
  const char* keptFile;                           // relative to the set list's path
  bool seenBeforePickers;  // the start label's look finds it: no picker opens
};

// Puts "old" bytes at the set list's path.
void oldSetList(const std::string& path) { writeBytes(path, "old\r\n"); }

// How many pickers a run showed.
int pickersShown(const HeadlessRun& run) {
  int shown = 0;
  for (const std::string& name : run.windowsShown) shown += name == itemPickerWindow.name;
  return shown;
}

// A write that can be seen to fail is refused at the start label, before
// the operator picks anything; one that fails only while it writes keeps
// the picks, says so, and the start label writes them once the cause is
// gone.
TEST(KestraneRun, ASetListThatCanNotBeWrittenIsReportedAndKept) {
  const UnwritableCase cases[] = {
      {"read-only file",
       [](const std::string& path) {
         oldSetList(path);
         chmod(path.c_str(), 0444);
       },
       "", true},
      {"a directory in its place",
       [](const std::string& path) {
         mkdir(path.c_str(), 0755);
         oldSetList(path + "/inside");
       },
       "/inside", true},
      {"disk full while writing",
       [](const std::string& path) {
         oldSetList(path);
         injectFault({.call = FileCall::Write, .error = ENOSPC});
       },
       "", false},
      {"the new file can not be put in place",
       [](const std::string& path) {
         oldSetList(path);
         injectFault({.call = FileCall::Replace, .error = EIO});
       },
       "", false},
  };
  const KestraneTexts& texts = kestraneTexts();
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedFaults faults;
    KestraneServer server;
    server.writeSuitFile("one|1\r\n");
    server.writeItems(noEquipmentItemTable());
    c.block(server.setListPath());
    std::vector<Action> script = {pressLabel(startLabel)};
    if (!c.seenBeforePickers) script.push_back(clickButton(doneButton));
    script.push_back(dismissMessage());
    script.push_back(pressLabel(exitLabel));
    const HeadlessRun run = runKestrane(server, std::move(script));
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(run.messages,
              std::vector<Text>{c.seenBeforePickers ? texts.setListNotSaved : texts.setListNotSaved + texts.picksKept});
    EXPECT_EQ(pickersShown(run), c.seenBeforePickers ? 0 : 1);
    EXPECT_EQ(readBytes(server.setListPath() + c.keptFile), "old\r\n");
  }
}

TEST(KestraneRun, AFailedWriteKeepsThePicksAndTheStartLabelWritesThem) {
  ScopedFaults faults;
  KestraneServer server;
  server.writeSuitFile("one|1\r\ntwo|2\r\n");
  server.writeItems(smallItemTable());
  writeBytes(server.setListPath(), "old\r\n");
  std::string afterFailure;
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), tickItem(itemList, 0), clickButton(doneButton), tickItem(itemList, 6),
               inspect([] { injectFault({.call = FileCall::Replace, .error = EIO}); }), clickButton(doneButton),
               dismissMessage(), inspect([&] {
                 afterFailure = server.setList();
                 restoreFileSystem();
               }),
               pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(afterFailure, "old\r\n");
  const std::string tail = std::string("\t").append(zeroBlock()).append(emptyAttributeText());
  EXPECT_EQ(server.setList(), "1\t1\tone\t" + gbk("屠龙|") + tail + "\t\r\n" + "2\t2\ttwo\t" + gbk("魔杖|") + tail + "\t\r\n");
  const KestraneTexts& texts = kestraneTexts();
  EXPECT_EQ(run.messages, (std::vector<Text>{texts.setListNotSaved + texts.picksKept, texts.completion}));
  EXPECT_EQ(pickersShown(run), 2);
}

TEST(KestraneRun, ALeftoverTemporaryFileThatBlocksTheSetListIsNamedBeforeAnyPicker) {
  KestraneServer server;
  server.writeSuitFile("one|1\r\n");
  server.writeItems(noEquipmentItemTable());
  writeBytes(server.setListPath(), "old\r\n");
  // No rewrite removes a directory.
  std::filesystem::create_directory(std::filesystem::path(server.setListPath()).parent_path() / ".GroupItemList.txt.tmp");
  const HeadlessRun run = runKestrane(server, {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  const KestraneTexts& texts = kestraneTexts();
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(run.messages, std::vector<Text>{texts.setListNotSaved + texts.blockedBy + ".GroupItemList.txt.tmp"});
  EXPECT_EQ(pickersShown(run), 0);
  EXPECT_EQ(readBytes(server.setListPath()), "old\r\n");
}

}  // namespace
