// How the headless backend treats scripts that do not fit the program:
// actions on windows that are not open or controls that do not exist;
// what an unattended run tells its watch as it goes; and a press that
// runs a work of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/test_windows.h"
#include "tests/support/headless_script.h"

namespace {

TEST(Script, ActionsOnMissingWindowsOrControlsFail) {
  behaviour() = TestBehaviour{};
  const Control missing{&testMain, "标签9"};
  struct Case {
    Action action;
    const char* expected;  // part of the failure text
  };
  const Case cases[] = {
      {pressLabel(pickerDone), "选择窗口"},
      {pressLabel(missing), "标签9"},
      {clickButton(mainStart), "another kind"},
      {tickItem(pickerList, 0), "选择窗口"},
      {dismissMessage(), "no message box"},
      {pressEsc(testPicker), "not open"},
  };
  const std::string dir = std::filesystem::temp_directory_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action.describe());
    HeadlessRun run = runHeadless(dir, testProgram, {c.action});
    EXPECT_NE(run.failure.find(c.expected), std::string::npos) << run.failure;
  }
}

TEST(Script, ActionsLeftAfterTheProgramEndedFail) {
  behaviour() = TestBehaviour{};
  const std::string dir = std::filesystem::temp_directory_path().string();
  HeadlessRun run = runHeadless(dir, testProgram, {pressEsc(testMain), pressLabel(mainStart)});
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.failure.find("标签3"), std::string::npos) << run.failure;
}

}  // namespace

namespace {

// What the watch of an unattended run was told, in order.
std::vector<std::string> watched;

void appendTwiceShowAndAsk() {
  appendText(mainLog, "a\r\n");
  showProgress();
  appendText(mainLog, "b\r\n");
  messageBox("m");
  appendText(mainLog, "c\r\n");
}

}  // namespace

// An unattended run tells its watch of each change of a control, of each
// moment a display would catch up and of each message box as it is shown,
// in the order they happen, with the log box as it is at that moment.
TEST(Script, AnUnattendedRunTellsItsWatchAsItGoes) {
  behaviour() = TestBehaviour{};
  behaviour().startPressed = appendTwiceShowAndAsk;
  watched.clear();
  HeadlessWatch watch{.changed = [] { watched.push_back("changed " + getText(mainLog)); },
                      .caughtUp = [] { watched.push_back("caught up " + getText(mainLog)); },
                      .message = [](const Text& text) { watched.push_back("message " + text); }};
  const HeadlessRun run =
      runHeadlessUnattended(".", testProgram, {pressLabel(mainStart), pressLabel(mainExit)}, std::move(watch));
  EXPECT_EQ(run.failure, "");
  const std::vector<std::string> expected = {"changed a\r\n", "caught up a\r\n", "changed a\r\nb\r\n", "message m",
                                             "changed a\r\nb\r\nc\r\n"};
  EXPECT_EQ(watched, expected);
  behaviour() = TestBehaviour{};
}

// A press that brings its own work runs it in place of the label's
// handler, where the press stands: after the actions before it, its waits
// (a modal window, a message box) taking the actions after it, and a look
// after it seeing what it wrote.
TEST(Script, APressWithItsOwnWorkRunsItInPlaceOfTheHandler) {
  behaviour() = TestBehaviour{};
  HeadlessRun run = runHeadless(".", testProgram,
                                {pressLabelFor(mainStart, openPickerAndLogTheWait), pressEsc(testPicker),
                                 pressLabel(mainExit)});
  EXPECT_EQ(run.failure, "");
  const std::vector<std::string> expected = {"created main", "created picker", "wait over", "press exit", "exit"};
  EXPECT_EQ(eventLog(), expected);

  Text seen;
  run = runHeadless(".", testProgram,
                    {pressLabelFor(mainStart, appendTwiceShowAndAsk), dismissMessage(),
                     inspect([&] { seen = getText(mainLog); })});
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(run.messages, std::vector<Text>{"m"});
  EXPECT_EQ(seen, "a\r\nb\r\nc\r\n");
  // Without the action that dismisses it, the work's message box waits
  // for a script that has run out.
  run = runHeadless(".", testProgram, {pressLabelFor(mainStart, appendTwiceShowAndAsk)});
  EXPECT_NE(run.failure.find("\"m\""), std::string::npos) << run.failure;
}
