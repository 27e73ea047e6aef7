// The headless backend: runs a program with no display through a list of
// steps, each done when the program is idle, and keeps what a person would
// have seen (the message boxes' texts, the windows shown). The terminal
// mode runs on it unattended (terminal_run.h): the program's start-up, its
// start label, every message box answered with OK as it is shown, the log
// box watched as it changes. The test suites' scripted operator
// (tests/support/headless_script.h) plays its actions as such steps.
//
// A modal wait (a modal loadWindow, a message box that is not answered at
// once) takes the next steps; a list that runs out while the program
// waits ends the run with `failure` naming what it waited for. When the
// list runs out at the top-level event loop, the run stops there with the
// program still running (its windows then go away without any handler,
// and nothing of the program runs any more). `failure` is also set when
// steps are left over after the program has ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell.h"
#include "common/shell/shell_model.h"

// One step of a run: what it does, and how a failure names it.
struct Action {
  std::string description;       // e.g. "press label 主窗口.标签3"
  std::function<void()> perform;
  const std::string& describe() const { return description; }
};

// A left button press on a label, as the operator's; nothing happens when
// a modal window or a message box blocks the label's window.
Action pressLabel(Control label);
// A press of `label` that runs `work` in place of the label's handler:
// the terminal mode's start label, its work in the run it chose.
//   pressLabelFor(startLabel, [&] { failed = view.work(checkRun); })
Action pressLabelFor(Control label, std::function<void()> work);
// Runs `look` (reads controls through the shell API).
Action inspect(std::function<void()> look);

struct HeadlessRun {
  bool ended = false;          // the program ended (endProgram or last window gone)
  int exitCode = -1;           // valid when ended
  int exitRoutineRuns = 0;     // how often the exit routine ran
  std::vector<Text> messages;  // texts of the message boxes shown, in order
  std::vector<std::string> windowsShown;  // names of windows shown, in order
  int progressShown = 0;       // showProgress calls: a display would have caught up this often
  std::string failure;         // non-empty when the steps ran out while the program waited,
                               // or a step named a control or window that does not exist
};

// What a run that no operator watches shows as it goes, for the terminal
// mode to print: `changed` after a control's text changed (or a
// caption), `caughtUp` where a display would catch up (showProgress),
// `message` with each message box's text as it is shown. Each may be empty.
struct HeadlessWatch {
  std::function<void()> changed;
  std::function<void()> caughtUp;
  std::function<void(const Text&)> message;
};

// Runs `program` as if its program file lay in `programDir` (the current
// directory during the run, restored afterwards), doing `steps` in order,
// each once the program is idle or waiting. No operator watches: every
// message box is answered with OK as soon as it is shown, its text kept in
// `messages` and handed to `watch`.
//   runHeadlessUnattended(".", dovrinProgram, {pressLabel(startLabel)}).messages
HeadlessRun runHeadlessUnattended(const std::string& programDir, const ProgramDescription& program,
                                  std::vector<Action> steps, HeadlessWatch watch = {});

// --- For a player of steps that answers message boxes itself (tests) ---

// Answers the message box `text` that is being shown: returns once it is
// answered, taking steps meanwhile through shellBackend().waitUntil.
using MessageAnswer = void (*)(const Text& text);

// runHeadlessUnattended with message boxes answered by `answer`.
HeadlessRun runHeadlessAnswering(const std::string& programDir, const ProgramDescription& program,
                                 std::vector<Action> steps, MessageAnswer answer);

// Ends the run in hand with `failure`, from inside a step.
[[noreturn]] void stopHeadlessRun(std::string failure);

// The open instance of `window`, for the step described as `step`; the run
// stops when it is not open.
WindowInstance& windowOfStep(const std::string& step, const WindowDescription* window);
// The control `control` of kind `kind` in its open window; the run stops
// when the window is not open, there is no such control or it is of
// another kind.
ControlState& controlOfStep(const std::string& step, Control control, ControlKind kind);

// The name a step gives `control` in a failure: "主窗口.标签3".
std::string stepName(const Control& control);
std::string stepName(const WindowDescription* window);
