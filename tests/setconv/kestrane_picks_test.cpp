// Kestrane's picks, program-level: every done press keeps the picks so far
// beside the run (转换备份\<run>.picks) and the run's log beside its folder;
// a run killed after suit 3 of 5 goes on with --resume from suit 4; the
// newest picks file is the one taken; --picks writes the set list from an
// earlier set list or a picks file, opening no picker.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "setconv/item_picker.h"
#include "setconv/kestrane_start.h"
#include "setconv/kestrane_terminal.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "setconv/picks_file.h"
#include "tests/setconv/kestrane_server.h"
#include "tests/support/backup_dir.h"

namespace {

// Suits s1 .. s<count>, suit n with field 1 "<n>".
std::string suitFileOf(int count) {
  std::string file;
  for (int n = 1; n <= count; ++n) file += numbered("s", n) + "|" + std::to_string(n) + "\r\n";
  return file;
}

// From the end of column 4 to the end of the line, for empty attribute fields.
std::string lineTail() { return std::string("\t").append(zeroBlock()).append(emptyAttributeText()).append("\t\r\n"); }

// The set-list line of suit n of suitFileOf with `items` in column 4.
std::string setListLineOf(int n, const std::string& items) {
  return std::to_string(n) + "\t" + std::to_string(n) + "\t" + numbered("s", n) + "\t" + items + lineTail();
}

// The captions of the pickers shown, read by an inspect after each picker opened.
Action noteCaption(std::vector<Text>* captions) {
  return inspect([captions] { captions->push_back(windowText(itemPickerWindow)); });
}

Text captionOf(const std::string& name) {
  return kestraneTexts().pickerCaptionStart + name + kestraneTexts().pickerCaptionEnd;
}

// The bytes of the only file `suffix` beside a run folder; empty when
// there is not exactly one.
std::string onlyBeside(const KestraneServer& server, const std::string& suffix) {
  const std::vector<std::string> runs = besideRuns(server.server, suffix);
  return runs.size() == 1 ? readBytes(backupsFolder(server.server) + "/" + runs[0] + suffix) : std::string();
}

struct PicksCase {
  const char* what;
  std::string bytes;
  std::vector<PickedSuit> expected;
};

TEST(KestranePicks, ReadsAPicksFileAndAnEarlierSetList) {
  const std::string block = zeroBlock();
  const PicksCase cases[] = {
      {"picks lines", "1\ta\tx|y|\r\n3\tb\t\r\n", {{1, "a", "x|y|"}, {3, "b", ""}}},
      {"an item text with a TAB keeps it", "2\tc\tp\tq|\r\n", {{2, "c", "p\tq|"}}},
      {"lines of neither form are passed over", "junk\r\n\r\n4\td\te|\r\n", {{4, "d", "e|"}}},
      {"a set list: number, name and item column",
       "7\tf1\tname7\titem|\t" + block + " attr\tf30\r\n8\t\tname8\t\t" + block + "\t\r\n",
       {{7, "name7", "item|"}, {8, "name8", ""}}},
      {"a set list's lines of another form are passed over",
       "7\tf1\tname7\titem|\t" + block + "\tf30\r\n9\tx\ty\r\n", {{7, "name7", "item|"}}},
      {"no CR LF at the end", "5\te\tf|", {{5, "e", "f|"}}},
      {"empty", "", {}},
  };
  for (const PicksCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PickedSuit> picks = readPicks(c.bytes);
    ASSERT_EQ(picks.size(), c.expected.size());
    for (std::size_t i = 0; i < picks.size(); ++i) {
      EXPECT_EQ(picks[i].number, c.expected[i].number);
      EXPECT_EQ(picks[i].name, c.expected[i].name);
      EXPECT_EQ(picks[i].itemText, c.expected[i].itemText);
    }
  }
  EXPECT_EQ(picksLine(12, gbk("雷霆"), gbk("屠龙|魔杖|")), "12\t" + gbk("雷霆") + "\t" + gbk("屠龙|魔杖|") + "\r\n");
}

TEST(KestranePicks, EveryDonePressKeepsThePicksSoFarAndTheRunItsLog) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(3));
  server.writeItems(smallItemTable());
  writeBytes(server.setListPath(), "old\r\n");
  std::vector<std::string> picksAfter;
  Text log;
  const auto notePicks = [&] { picksAfter.push_back(onlyBeside(server, ".picks")); };
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), tickItem(itemList, 0), tickItem(itemList, 6), clickButton(doneButton),
               inspect(notePicks), clickButton(doneButton), inspect(notePicks), tickItem(itemList, 1),
               clickButton(doneButton), dismissMessage(), inspect(notePicks),
               inspect([&] { log = getText(logBox); }), pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  const std::string first = "1\ts1\t" + gbk("屠龙|魔杖|") + "\r\n";
  const std::string second = first + "2\ts2\t\r\n";
  EXPECT_EQ(picksAfter, (std::vector<std::string>{first, second, second + "3\ts3\tSword|\r\n"}));
  // The log box, then the message, each ending in CR LF.
  ASSERT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  EXPECT_EQ(onlyBeside(server, ".log"), log + kestraneTexts().completion + "\r\n");
  EXPECT_TRUE(log.ends_with(expectedBackupLine(besideRuns(server.server, ".log").at(0))));
  EXPECT_TRUE(unfinishedRuns(server.server).empty());
}

TEST(KestranePicks, PicksThatCanNotBeKeptAreSaidOnceAndStillWritten) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(2));
  server.writeItems(smallItemTable());
  // No old list, so no backup is needed: the pickers open.
  writeBytes(backupsFolder(server.server), "a file");
  Text log;
  const HeadlessRun run =
      runKestrane(server, {pressLabel(startLabel), tickItem(itemList, 1), clickButton(doneButton),
                           clickButton(doneButton), dismissMessage(), inspect([&] { log = getText(logBox); }),
                           pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  const Text& line = kestraneTexts().picksNotKept;
  const std::size_t first = log.find(line);
  EXPECT_NE(first, Text::npos) << log;
  EXPECT_EQ(log.find(line, first + line.size()), Text::npos) << log;
  EXPECT_EQ(server.setList(), setListLineOf(1, "Sword|") + setListLineOf(2, ""));
  EXPECT_EQ(readBytes(backupsFolder(server.server)), "a file");
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
}

TEST(KestranePicks, WithoutResumeAPicksFileChangesNothing) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(2));
  server.writeItems(noEquipmentItemTable());
  writeBytes(backupsFolder(server.server) + "/20270101-000000 Kestrane.picks", "1\ts1\tx|\r\n");
  std::vector<Text> captions;
  const HeadlessRun run =
      runKestrane(server, {pressLabel(startLabel), noteCaption(&captions), clickButton(doneButton),
                           noteCaption(&captions), clickButton(doneButton), dismissMessage(), pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(captions, (std::vector<Text>{captionOf("s1"), captionOf("s2")}));
  EXPECT_EQ(server.setList(), setListLineOf(1, "") + setListLineOf(2, ""));
}

// Suit 3 of 5 done, then the process killed while suit 4's picker is open.
void runKilledAfterSuitThree(const KestraneServer& server) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    runKestrane(server, {pressLabel(startLabel), tickItem(itemList, 0), clickButton(doneButton),
                         clickButton(doneButton), tickItem(itemList, 2), tickItem(itemList, 4),
                         clickButton(doneButton), inspect([] { raise(SIGKILL); })});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(KestranePicks, AKilledRunGoesOnWithResumeFromTheSuitAfterTheLastDone) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(5));
  server.writeItems(smallItemTable());
  runKilledAfterSuitThree(server);
  ASSERT_FALSE(pathExists(server.setListPath()));
  ASSERT_EQ(unfinishedRuns(server.server).size(), 1u);
  std::vector<Text> captions;
  Text log;
  chooseResume();
  const HeadlessRun run = runKestrane(
      server, {inspect([&] { log = getText(logBox); }), pressLabel(startLabel), noteCaption(&captions),
               tickItem(itemList, 6), clickButton(doneButton), noteCaption(&captions), clickButton(doneButton),
               dismissMessage(), pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(captions, (std::vector<Text>{captionOf("s4"), captionOf("s5")}));
  EXPECT_EQ(server.setList(), setListLineOf(1, gbk("屠龙|")) + setListLineOf(2, "") +
                                  setListLineOf(3, "sword|" + gbk("裁决之杖|")) + setListLineOf(4, gbk("魔杖|")) +
                                  setListLineOf(5, ""));
  // "已从 转换备份\<run>.picks 取回 3 个套装的物品" after the banner.
  EXPECT_NE(log.find(kestraneTexts().picksTakenCount + "3" + kestraneTexts().picksTakenTail), Text::npos) << log;
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
}

TEST(KestranePicks, ResumeTakesTheNewestPicksFileAndMatchesNumberAndName) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(3));
  server.writeItems(noEquipmentItemTable());
  const std::string backups = backupsFolder(server.server);
  // Newest by date and time, then by the number of a second run in one
  // second; other tools' and other names' files are no picks of Kestrane.
  writeBytes(backups + "/20270101-000000 Kestrane.picks", "1\ts1\told|\r\n2\ts2\told|\r\n3\ts3\told|\r\n");
  writeBytes(backups + "/20270101-000000 Kestrane (9).picks", "1\ts1\tnine|\r\n2\ts2\tnine|\r\n3\ts3\tnine|\r\n");
  // Suit 2 by another name, suit 3 by another number: neither is taken.
  writeBytes(backups + "/20270101-000000 Kestrane (10).picks", "1\ts1\tten|\r\n2\tother\tten|\r\n4\ts3\tten|\r\n");
  writeBytes(backups + "/20991231-000000 Talmere.picks", "1\ts1\tno|\r\n2\ts2\tno|\r\n3\ts3\tno|\r\n");
  writeBytes(backups + "/zz Kestrane.picks", "1\ts1\tno|\r\n2\ts2\tno|\r\n3\ts3\tno|\r\n");
  std::vector<Text> captions;
  chooseResume();
  const HeadlessRun run =
      runKestrane(server, {pressLabel(startLabel), noteCaption(&captions), clickButton(doneButton),
                           noteCaption(&captions), clickButton(doneButton), dismissMessage(), pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(captions, (std::vector<Text>{captionOf("s2"), captionOf("s3")}));
  EXPECT_EQ(server.setList(), setListLineOf(1, "ten|") + setListLineOf(2, "") + setListLineOf(3, ""));
}

TEST(KestranePicks, ResumeWithEverySuitPickedWritesTheListWithoutAnyPickerOrItemTable) {
  KestraneServer server;  // no item table
  server.writeSuitFile(suitFileOf(2));
  writeBytes(backupsFolder(server.server) + "/20270101-000000 Kestrane.picks", "2\ts2\tb|\r\n1\ts1\ta|\r\n");
  chooseResume();
  const HeadlessRun run = runKestrane(server, {pressLabel(startLabel), dismissMessage(), pressLabel(exitLabel)});
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  for (const std::string& shown : run.windowsShown) EXPECT_NE(shown, itemPickerWindow.name);
  EXPECT_EQ(server.setList(), setListLineOf(1, "a|") + setListLineOf(2, "b|"));
}

// --picks, as the terminal view hands them over: the run opens no picker.
struct FromPicks {
  HeadlessRun run;
  Text log;
  bool failed = false;
};

FromPicks convertFromPicks(const KestraneServer& server, const std::string& picks) {
  const TerminalView view = kestraneTerminal();
  view.takePicks(picks, "earlier.txt");
  FromPicks result;
  result.run = runKestrane(server, {pressLabelFor(startLabel, [&] { result.failed = view.work(false); }),
                                    dismissMessage(), inspect([&] { result.log = getText(logBox); }),
                                    pressLabel(exitLabel)});
  return result;
}

TEST(KestranePicks, AnEarlierSetListGivesBackItsItemColumnForEverySuitItNames) {
  KestraneServer server;
  server.writeSuitFile(suitFileOf(4));
  // No item table: --picks reads none.
  // The earlier list in another order, suit 3 not in it, suit 4 under
  // another number: items by suit name.
  const std::string earlier = "1\t4\ts4\tfour|\t" + zeroBlock() + " x\t\r\n" + "2\t1\ts1\t" + gbk("屠龙|") + "a|\t" +
                              zeroBlock() + " x\t\r\n" + "3\t2\ts2\t\t" + zeroBlock() + " x\t\r\n";
  writeBytes(server.setListPath(), earlier);
  const FromPicks converted = convertFromPicks(server, earlier);
  ASSERT_TRUE(converted.run.failure.empty()) << converted.run.failure;
  for (const std::string& shown : converted.run.windowsShown) EXPECT_NE(shown, itemPickerWindow.name);
  EXPECT_EQ(server.setList(), setListLineOf(1, gbk("屠龙|") + "a|") + setListLineOf(2, "") + setListLineOf(3, "") +
                                  setListLineOf(4, "four|"));
  // Suit 3 is listed as written without a pick, and the run counts as failed.
  const KestraneTexts& texts = kestraneTexts();
  EXPECT_NE(converted.log.find(texts.noPicksHead + texts.noPicksLine + "3" + texts.noPicksName + "s3"), Text::npos)
      << converted.log;
  EXPECT_EQ(converted.log.find(texts.noPicksLine + "4"), Text::npos);
  EXPECT_TRUE(converted.failed);
  EXPECT_EQ(converted.run.messages, std::vector<Text>{texts.completion});
  // The old list is kept as any write keeps it.
  const std::vector<std::string> runs = backupRuns(server.server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(readBytes(backupOf(server.server, runs[0], "Envir/GroupItemList.txt")), earlier);
}

struct SameNameCase {
  const char* what;
  std::string picks;
  std::string firstItems, secondItems;  // of suits 1 and 2, both named "s"
};

TEST(KestranePicks, APicksFileWithEverySuitWritesThemAllBestMatchFirst) {
  const SameNameCase cases[] = {
      {"by number and name", "2\ts\tB|\r\n1\ts\tA|\r\n", "A|", "B|"},
      {"by name, in the order of the picks", "7\ts\tA|\r\n8\ts\tB|\r\n", "A|", "B|"},
      {"a pick of number and name is nobody's by name", "9\ts\tA|\r\n1\ts\tB|\r\n", "B|", "A|"},
  };
  for (const SameNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    server.writeSuitFile("s|1\r\ns|2\r\n");
    const FromPicks converted = convertFromPicks(server, c.picks);
    ASSERT_TRUE(converted.run.failure.empty()) << converted.run.failure;
    EXPECT_EQ(server.setList(), "1\t1\ts\t" + c.firstItems + lineTail() + "2\t2\ts\t" + c.secondItems + lineTail());
    EXPECT_FALSE(converted.failed);
    EXPECT_EQ(converted.log.find(kestraneTexts().noPicksHead), Text::npos);
  }
}

}  // namespace
