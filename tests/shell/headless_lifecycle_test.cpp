// Program start and end, loadWindow, deferred destruction, modal waits and
// continuations on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "common/shell/shell_backend.h"
#include "common/shell/shell_model.h"
#include "tests/shell/test_program_test.h"
#include "tests/support/play.h"

namespace {

// Each test installs handlers through behaviour(), plays a script and compares the event log,
// whose order shows when windows are created, when waits return and when the exit routine runs.
// The HeadlessRun that comes back adds the exit code, the windows shown, the messages and any
// failure text. Tests that expect a script to fail call runHeadless and read the failure
// themselves. Handlers that follow a modal load or a message box log an entry after it, which
// tells whether the wait came back to them.
class Lifecycle : public TestProgramTest {};

TEST_F(Lifecycle, ProgramRunsInItsDirectoryAndEscEndsItNormally) {
  const std::string before = std::filesystem::current_path().string();
  // The canonical form is needed because the working directory is reported with symbolic links
  // resolved, while the temporary path may contain some.
  const std::string programDir = std::filesystem::canonical(dir).string();
  behaviour().mainCreated = [] { eventLog().push_back(std::filesystem::current_path().string()); };
  HeadlessRun run = play(dir, testProgram, {pressEsc(testMain)});
  EXPECT_EQ(eventLog(), (Log{"created main", programDir, "exit"}));
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.exitRoutineRuns, 1);
  EXPECT_EQ(run.windowsShown, (std::vector<std::string>{"主窗口"}));
  // The run changes the working directory of the whole process, so it has to put the old one back
  // for the tests that follow.
  EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST_F(Lifecycle, WaysToEndRunTheExitRoutineOnceWithExitCodeZero) {
  struct Case {
    const char* name;
    Action end;
  };
  const Case cases[] = {{"exit label", pressLabel(mainExit)},
                        {"Esc", pressEsc(testMain)},
                        {"close command", closeWindow(testMain)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun run = play(dir, testProgram, {c.end});
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.exitRoutineRuns, 1);
    EXPECT_EQ(std::count(eventLog().begin(), eventLog().end(), "after endProgram"), 0);
    EXPECT_EQ(eventLog().back(), "exit");
  }
}

TEST_F(Lifecycle, EndProgramInCreatedEndsBeforeTheWindowIsShown) {
  behaviour().mainCreated = [] { endProgram(0); };
  // An empty script is enough here: the program ends inside its created handler, before any action
  // is needed.
  HeadlessRun run = play(dir, testProgram, {});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.exitRoutineRuns, 1);
  EXPECT_TRUE(run.windowsShown.empty());
}

TEST_F(Lifecycle, ScriptEndingAtTopLevelLeavesTheProgramRunning) {
  HeadlessRun run = play(dir, testProgram, {pressLabel(mainStart)});
  // With no wait open, running out of actions is no failure; the run just stops, without the exit
  // routine.
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.exitRoutineRuns, 0);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start"}));
}

TEST_F(Lifecycle, LoadingAnOpenWindowOnlyBringsItToTheFront) {
  behaviour().startPressed = [] {
    setText(mainLog, "kept");
    loadWindow(testMain, false);
  };
  std::string log;
  play(dir, testProgram,
       {pressLabel(mainStart), inspect([&] { log = getText(mainLog); })});
  // The kept text and the single "created main" together show that the second load made no new
  // instance.
  EXPECT_EQ(log, "kept");
  EXPECT_EQ(std::count(eventLog().begin(), eventLog().end(), "created main"), 1);
}

TEST_F(Lifecycle, DestroyThenLoadInOneHandlerGivesAFreshInstance) {
  behaviour().startPressed = [] {
    setText(mainLog, "old");
    destroyWindow(testMain);
    // destroyWindow only marks the window, so the instance can still be found here; the load that
    // follows must nevertheless create a new one and not bring the dying one to the front.
    eventLog().push_back(findInstance(testMain) ? "still there" : "gone");
    loadWindow(testMain, false);
  };
  std::string log = "unread";
  HeadlessRun run = play(dir, testProgram,
                         {pressLabel(mainStart), inspect([&] { log = getText(mainLog); })});
  EXPECT_EQ(log, "");
  // Replacing the main window this way must not count as closing it, which would end the program.
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "still there", "created main"}));
}

TEST_F(Lifecycle, ModalLoadReturnsAfterDestructionAndTheRunningHandler) {
  behaviour().startPressed = openPickerAndLogTheWait;
  behaviour().donePressed = [] {
    destroyWindow(testPicker);
    eventLog().push_back("done returns");
  };
  HeadlessRun run = play(dir, testProgram, {pressLabel(mainStart), clickButton(pickerDone)});
  // "done returns" comes before "wait over": the modal load resumes only after the handler that
  // destroyed the picker has finished.
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "done",
                             "done returns", "wait over"}));
  EXPECT_EQ(run.windowsShown, (std::vector<std::string>{"主窗口", "选择窗口"}));
}

// The window in front is the one shown last: not a modal window whose
// created handler still runs, and one that is closing only when asked for.
TEST_F(Lifecycle, TheWindowInFrontIsTheOneShownLastThatStaysOpenWhenAskedFor) {
  // Being static, the two helpers can be used inside the handlers below without a capture.
  static const auto front = [](bool closingToo) {
    const WindowInstance* window = frontWindow(closingToo);
    eventLog().push_back(window ? window->description->name : "none");
  };
  static const auto modal = [] {
    eventLog().push_back("modal shown: " + std::to_string(shownModalWindows().size()));
  };
  behaviour().startPressed = [] { loadWindow(testPicker, true); };
  behaviour().pickerCreated = [] {
    front(true);
    modal();
  };
  behaviour().donePressed = [] {
    front(false);
    modal();
    // Before this call the picker is in front and one modal window is shown. After it, front(true)
    // still gives the picker, front(false) skips it and gives the main window, and the modal count
    // stays 1 until the destruction is carried out.
    destroyWindow(testPicker);
    front(true);
    front(false);
    modal();
  };
  play(dir, testProgram, {pressLabel(mainStart), clickButton(pickerDone)});
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "主窗口",
                             "modal shown: 0", "done", "选择窗口", "modal shown: 1", "选择窗口",
                             "主窗口", "modal shown: 1"}));
}

TEST_F(Lifecycle, EscOnTheModalWindowEndsTheWaitWithoutItsHandlers) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, true);
    eventLog().push_back(findInstance(testPicker) ? "picker open" : "picker gone");
  };
  HeadlessRun run = play(dir, testProgram, {pressLabel(mainStart), pressEsc(testPicker)});
  // There is no "done" entry: Esc closes the picker without running the button's handler, and the
  // instance is gone once loadWindow returns.
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "picker gone"}));
  EXPECT_FALSE(run.ended);
}

TEST_F(Lifecycle, MainWindowTakesNoInputWhileTheModalWindowIsOpen) {
  behaviour().startPressed = [] { loadWindow(testPicker, true); };
  // The second press and the Esc on the main window come while the picker is open. Had they got
  // through, the log would hold another "press start" or an "exit". The last action closes the
  // picker, so the script does not run out inside the wait.
  play(dir, testProgram, {pressLabel(mainStart), pressLabel(mainStart), pressEsc(testMain),
                          pressEsc(testPicker)});
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker"}));
}

TEST_F(Lifecycle, ScriptRunningOutInAWaitFailsAndTheNextRunStartsClean) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, true);
    eventLog().push_back("must not run");
  };
  HeadlessRun stuck = runHeadless(dir, testProgram, {pressLabel(mainStart)});
  EXPECT_NE(stuck.failure.find("选择窗口"), std::string::npos) << stuck.failure;
  EXPECT_FALSE(stuck.ended);
  // The handler stuck in the wait is abandoned, not resumed, so its "must not run" entry is
  // missing.
  EXPECT_EQ(eventLog().back(), "created picker");

  // Without this reset the start label would open the modal picker again in the second run.
  behaviour() = TestBehaviour{};
  HeadlessRun next = play(dir, testProgram, {pressLabel(mainStart), pressEsc(testMain)});
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "exit"}));
  EXPECT_EQ(next.exitRoutineRuns, 1);
}

TEST_F(Lifecycle, EndProgramInsideNestedWaitsUnwindsEverything) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, true);
    eventLog().push_back("must not run");
  };
  // The program ends here while the start handler is still inside its modal load; both handlers
  // are left, and the exit routine still runs just once.
  behaviour().donePressed = [] { endProgram(0); };
  HeadlessRun run = play(dir, testProgram, {pressLabel(mainStart), clickButton(pickerDone)});
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitRoutineRuns, 1);
  EXPECT_EQ(eventLog().back(), "exit");
  EXPECT_EQ(std::count(eventLog().begin(), eventLog().end(), "must not run"), 0);
}

TEST_F(Lifecycle, DestructionWaitsForTheNextTurn) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  behaviour().donePressed = [] {
    destroyWindow(testPicker);
    eventLog().push_back(findInstance(testPicker) ? "pending" : "gone");
  };
  bool existsLater = true;
  // The inspect is a separate action after the click, by which time the pending destruction has
  // been carried out.
  play(dir, testProgram, {pressLabel(mainStart), clickButton(pickerDone),
                          inspect([&] { existsLater = findInstance(testPicker) != nullptr; })});
  EXPECT_EQ(eventLog().back(), "pending");
  EXPECT_FALSE(existsLater);
}

TEST_F(Lifecycle, MessageBoxWaitsForDismissalAndRecordsTheText) {
  behaviour().startPressed = [] {
    messageBox("a\r\nb");
    eventLog().push_back("message dismissed");
  };
  HeadlessRun run = play(dir, testProgram, {pressLabel(mainStart), dismissMessage()});
  EXPECT_EQ(run.messages, (std::vector<Text>{"a\r\nb"}));
  EXPECT_EQ(eventLog().back(), "message dismissed");

  // The same handler without a dismissal leaves the message box waiting when the script runs out,
  // and the failure text says so.
  HeadlessRun unanswered = runHeadless(dir, testProgram, {pressLabel(mainStart)});
  EXPECT_NE(unanswered.failure.find("message box"), std::string::npos) << unanswered.failure;
}

// Each done handler queues the next picker; all pickers open at the same
// stack depth however many there are.
struct Chain {
  int remaining = 0;
  // Zero means that no frame has been recorded yet; the same holds for deepestFrame.
  uintptr_t firstFrame = 0;
  uintptr_t deepestFrame = 0;
};
Chain& chain() {
  static Chain state;
  return state;
}

void openNextPicker() { loadWindow(testPicker, true); }

TEST_F(Lifecycle, ContinuationsOpenThousandsOfModalWindowsAtConstantDepth) {
  constexpr int pickers = 2000;
  // The state is static and outlives a test, so it is set afresh; the two frame fields go back to
  // zero.
  chain() = Chain{pickers};
  behaviour().startPressed = openNextPicker;
  behaviour().donePressed = [] {
    // The address of a local stands in for the stack depth at which this handler runs.
    int marker = 0;
    auto frame = reinterpret_cast<uintptr_t>(&marker);
    if (!chain().firstFrame) chain().firstFrame = frame;
    // The stack grows towards lower addresses on the usual platforms, so the smallest address seen
    // is the deepest frame.
    chain().deepestFrame = std::min(chain().deepestFrame ? chain().deepestFrame : frame, frame);
    destroyWindow(testPicker);
    // The next picker is queued, not opened here, because a modal load inside this handler would
    // nest one wait in another. The start handler opens the first picker and 1,999 of the 2,000
    // done handlers queue another; the last brings remaining to 0 and queues none.
    if (--chain().remaining > 0) runAfterHandlers(openNextPicker);
  };
  std::vector<Action> script{pressLabel(mainStart)};
  for (int i = 0; i < pickers; ++i) script.push_back(clickButton(pickerDone));
  script.push_back(pressEsc(testMain));
  HeadlessRun run = play(dir, testProgram, std::move(script));
  EXPECT_EQ(std::count(eventLog().begin(), eventLog().end(), "created picker"), pickers);
  EXPECT_EQ(chain().remaining, 0);
  // deepestFrame is never above firstFrame, so the unsigned difference can not wrap. Spread over
  // 2,000 pickers, 4,096 bytes is about two bytes each, far less than any nested call would take.
  EXPECT_LT(chain().firstFrame - chain().deepestFrame, 4096u);
  EXPECT_EQ(run.exitRoutineRuns, 1);
}

}  // namespace
