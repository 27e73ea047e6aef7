// The headless backend: does a list of steps against the shell's model,
// with no display. Modal waits take their steps from the list; a list that
// runs out while the program waits stops the run. Message boxes are
// answered at once (unattended) or by the player's answer.
#include "common/shell/shell_headless.h"

#include <unistd.h>

#include <climits>
#include <deque>

#include "common/shell/shell_backend.h"

namespace {

// Stops a run from anywhere inside it, with a failure text.
struct RunStopped {
  // Becomes the `failure` of the run's result when runHeadless catches the stop.
  std::string failure;
};

struct HeadlessState {
  std::deque<Action> steps;
  HeadlessRun result;
  MessageAnswer answer = nullptr;  // none: every message box is answered with OK at once
  HeadlessWatch watch;             // told of what the run shows
};

HeadlessState& headless() {
  static HeadlessState state;
  return state;
}

void performNext() {
  Action action = std::move(headless().steps.front());
  headless().steps.pop_front();
  if (action.perform) action.perform();
}

void waitUntil(const std::function<bool()>& done, const std::string& what) {
  for (;;) {
    processPendingDestructions();
    if (shellRun().ended) throw ProgramEnded{shellRun().exitCode};
    if (done()) return;
    if (headless().steps.empty()) stopHeadlessRun("the script ran out while the program waited for " + what);
    performNext();
  }
}

// The box counts as open until the answer has returned.
void showMessage(const Text& text, const std::function<void()>&) {
  HeadlessState& state = headless();
  state.result.messages.push_back(text);
  if (state.watch.message) state.watch.message(text);
  if (state.answer) state.answer(text);
}

void windowShown(WindowInstance& instance) {
  headless().result.windowsShown.push_back(instance.description->name ? instance.description->name
                                                                       : "");
}

// Draws nothing; counts the moments a display would have caught up.
void recordProgress() {
  ++headless().result.progressShown;
  if (headless().watch.caughtUp) headless().watch.caughtUp();
}

// Tells the watch that something shown changed.
void watchChange(WindowInstance&, ControlState*) {
  if (headless().watch.changed) headless().watch.changed();
}

// The top-level event loop: the steps, one at a time, each after pending
// destructions and continuations are done.
void runTopLevel() {
  for (;;) {
    processPendingDestructions();
    drainContinuations();
    if (shellRun().ended || headless().steps.empty()) return;
    performNext();
  }
}

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

void installBackend() {
  ShellBackend backend;
  backend.windowShown = windowShown;
  backend.waitUntil = waitUntil;
  backend.showMessage = showMessage;
  backend.showProgress = recordProgress;
  if (headless().watch.changed) backend.controlChanged = watchChange;
  setShellBackend(backend);
}

// Starts `program` and runs the top-level loop; failures into the result.
void playProgram(const ProgramDescription& program) {
  HeadlessState& state = headless();
  try {
    startProgram(program);
    runTopLevel();
  } catch (const ProgramEnded&) {
  } catch (const RunStopped& stopped) {
    state.result.failure = stopped.failure;
  }
  if (shellRun().ended && !state.steps.empty() && state.result.failure.empty())
    state.result.failure = "the program ended before: " + state.steps.front().describe();
}

HeadlessRun runSteps(const std::string& programDir, const ProgramDescription& program,
                     std::vector<Action> steps, MessageAnswer answer, HeadlessWatch watch) {
  resetShell();
  HeadlessState& state = headless();
  state = HeadlessState{};
  state.answer = answer;
  state.watch = std::move(watch);
  state.steps.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
  installBackend();

  const std::string previousDirectory = currentDirectory();
  if (chdir(programDir.c_str()) != 0) {
    state.result.failure = "can not enter the program directory " + programDir;
  } else {
    playProgram(program);
    if (chdir(previousDirectory.c_str()) != 0) state.result.failure += " (working directory lost)";
  }

  HeadlessRun result = std::move(state.result);
  result.ended = shellRun().ended;
  result.exitCode = shellRun().ended ? shellRun().exitCode : -1;
  result.exitRoutineRuns = shellRun().exitRoutineRuns;
  state = HeadlessState{};
  resetShell();
  setShellBackend(ShellBackend{});
  return result;
}

}  // namespace

[[noreturn]] void stopHeadlessRun(std::string failure) { throw RunStopped{std::move(failure)}; }

std::string stepName(const WindowDescription* window) {
  return window && window->name ? window->name : "(no window)";
}

std::string stepName(const Control& control) {
  return stepName(control.window) + "." + (control.name ? control.name : "(no name)");
}

WindowInstance& windowOfStep(const std::string& step, const WindowDescription* window) {
  WindowInstance* instance = window ? findInstance(*window) : nullptr;
  if (!instance)
    stopHeadlessRun(step + ": window " + (window && window->name ? window->name : "(none)") + " is not open");
  return *instance;
}

ControlState& controlOfStep(const std::string& step, Control control, ControlKind kind) {
  windowOfStep(step, control.window);
  ControlState* state = findControl(control);
  if (!state) stopHeadlessRun(step + ": no such control");
  if (state->description->kind != kind) stopHeadlessRun(step + ": the control is of another kind");
  return *state;
}

Action pressLabel(Control label) { return pressLabelFor(label, nullptr); }

Action pressLabelFor(Control label, std::function<void()> work) {
  std::string description = "press label " + stepName(label);
  return {description, [label, description, work = std::move(work)] {
            WindowInstance& window = windowOfStep(description, label.window);
            ControlState& state = controlOfStep(description, label, ControlKind::Label);
            if (!takesInput(window)) return;
            if (work) {
              work();  // in place of the label's handler
            } else {
              deliver(state.description->leftButtonPressed);
            }
          }};
}

Action inspect(std::function<void()> look) { return {"inspect", std::move(look)}; }

HeadlessRun runHeadlessUnattended(const std::string& programDir, const ProgramDescription& program,
                                  std::vector<Action> steps, HeadlessWatch watch) {
  return runSteps(programDir, program, std::move(steps), nullptr, std::move(watch));
}

HeadlessRun runHeadlessAnswering(const std::string& programDir, const ProgramDescription& program,
                                 std::vector<Action> steps, MessageAnswer answer) {
  return runSteps(programDir, program, std::move(steps), answer, {});
}
