// The headless backend: plays a script of operator actions against the
// shell's model, with no display. Modal waits take their actions from the
// script; a script that runs out while the program waits stops the run.
#include "common/shell/shell_headless.h"

#include <unistd.h>

#include <climits>
#include <deque>

#include "common/text/gbk.h"
#include "common/text/gbk_chars.h"
#include "common/shell/shell_backend.h"

namespace {

// Stops a run from anywhere inside it, with a failure text.
struct RunStopped {
  std::string failure;
};

struct HeadlessState {
  std::deque<Action> script;
  HeadlessRun result;
  int messagesDismissed = 0;
  bool unattended = false;  // message boxes are dismissed as they are shown
  HeadlessWatch watch;      // told of what an unattended run shows
};

HeadlessState& headless() {
  static HeadlessState state;
  return state;
}

[[noreturn]] void stopRun(std::string failure) { throw RunStopped{std::move(failure)}; }

WindowInstance& openWindow(const Action& action) {
  WindowInstance* instance = action.window ? findInstance(*action.window) : nullptr;
  if (!instance)
    stopRun(action.describe() + ": window " +
            (action.window && action.window->name ? action.window->name : "(none)") +
            " is not open");
  return *instance;
}

ControlState& existingControl(const Action& action, ControlKind kind) {
  openWindow(action);
  ControlState* control = findControl(action.control);
  if (!control) stopRun(action.describe() + ": no such control");
  if (control->description->kind != kind)
    stopRun(action.describe() + ": the control is of another kind");
  return *control;
}

void changed(ControlState& control) {
  if (shellBackend().controlChanged) shellBackend().controlChanged(*control.owner, &control);
}

// Splits GBK `text` into characters: a lead byte (0x80 or more) takes the
// byte after it.
std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> result;
  for (size_t at = 0; at < text.size();) {
    const size_t length = charLengthAt(text, at);
    result.push_back(text.substr(at, length));
    at += length;
  }
  return result;
}

void typeInto(ControlState& box, const Text& text) {
  if (box.description->readOnly) return;
  for (std::string_view character : characters(text)) {
    if (!findInstance(*box.owner->description)) return;  // a handler closed the window
    box.text.append(character);
    changed(box);
    deliver(box.description->textChanged);
  }
}

// Performs one action of the script. Input to a window that another
// window or a message box blocks goes nowhere, as on a desktop.
void perform(const Action& action) {
  using Kind = Action::Kind;
  switch (action.kind) {
    case Kind::Inspect:
      if (action.look) action.look();
      return;
    case Kind::DismissMessage:
      if (shellRun().messageBoxesOpen == 0) stopRun(action.describe() + ": no message box is shown");
      ++headless().messagesDismissed;
      return;
    default:
      break;
  }
  WindowInstance& window = openWindow(action);
  switch (action.kind) {
    case Kind::PressLabel: {
      ControlState& label = existingControl(action, ControlKind::Label);
      if (takesInput(window)) deliver(label.description->leftButtonPressed);
      return;
    }
    case Kind::ClickButton: {
      ControlState& button = existingControl(action, ControlKind::Button);
      if (takesInput(window)) deliver(button.description->clicked);
      return;
    }
    case Kind::ClickCheckBox: {
      ControlState& box = existingControl(action, ControlKind::CheckBox);
      if (!takesInput(window)) return;
      box.checked = !box.checked;
      changed(box);
      deliver(box.description->clicked);
      return;
    }
    case Kind::TickItem: {
      ControlState& list = existingControl(action, ControlKind::CheckListBox);
      if (action.index < 0 || static_cast<size_t>(action.index) >= list.items.size())
        stopRun(action.describe() + ": the list has " + std::to_string(list.items.size()) +
                " items");
      if (!takesInput(window)) return;
      list.items[action.index].checked = !list.items[action.index].checked;
      changed(list);
      return;
    }
    case Kind::TypeText: {
      ControlState& box = existingControl(action, ControlKind::EditBox);
      if (takesInput(window)) typeInto(box, action.text);
      return;
    }
    case Kind::ClearText: {
      ControlState& box = existingControl(action, ControlKind::EditBox);
      if (!takesInput(window) || box.description->readOnly || box.text.empty()) return;
      box.text.clear();
      changed(box);
      deliver(box.description->textChanged);
      return;
    }
    case Kind::PressEsc:  // every window closes on Esc
    case Kind::CloseWindow:
      if (takesInput(window)) requestClose(window);
      return;
    default:
      return;
  }
}

Action nextAction() {
  Action action = std::move(headless().script.front());
  headless().script.pop_front();
  return action;
}

void waitUntil(const std::function<bool()>& done, const std::string& what) {
  for (;;) {
    processPendingDestructions();
    if (shellRun().ended) throw ProgramEnded{shellRun().exitCode};
    if (done()) return;
    if (headless().script.empty()) stopRun("the script ran out while the program waited for " + what);
    perform(nextAction());
  }
}

// The box counts as open until the wait has returned.
void showMessage(const Text& text, const std::function<void()>&) {
  HeadlessState& state = headless();
  state.result.messages.push_back(text);
  if (state.unattended) {
    if (state.watch.message) state.watch.message(text);
    return;
  }
  const int level = shellRun().messageBoxesOpen;
  const int dismissedBefore = state.messagesDismissed;
  waitUntil([&] { return headless().messagesDismissed > dismissedBefore; },
            "the message box \"" + gbkToUtf8ForDisplay(text) + "\" to be dismissed (box " +
                std::to_string(level) + ")");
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

// Tells the watch of an unattended run that something shown changed.
void watchChange(WindowInstance&, ControlState*) {
  if (headless().watch.changed) headless().watch.changed();
}

// The top-level event loop: the script's actions, one at a time, each
// after pending destructions and continuations are done.
void runTopLevel() {
  HeadlessState& state = headless();
  for (;;) {
    processPendingDestructions();
    drainContinuations();
    if (shellRun().ended || state.script.empty()) return;
    perform(nextAction());
  }
}

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

}  // namespace

Text windowText(const WindowDescription& window) {
  const WindowInstance* instance = findInstance(window);
  return instance ? instance->caption : Text();
}

namespace {

HeadlessRun runWithScript(const std::string& programDir, const ProgramDescription& program,
                          std::vector<Action> script, bool unattended, HeadlessWatch watch) {
  resetShell();
  HeadlessState& state = headless();
  state = HeadlessState{};
  state.unattended = unattended;
  state.watch = std::move(watch);
  state.script.assign(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end()));
  ShellBackend backend;
  backend.windowShown = windowShown;
  backend.waitUntil = waitUntil;
  backend.showMessage = showMessage;
  backend.showProgress = recordProgress;
  if (state.watch.changed) backend.controlChanged = watchChange;
  setShellBackend(backend);

  const std::string previousDirectory = currentDirectory();
  if (chdir(programDir.c_str()) != 0) {
    state.result.failure = "can not enter the program directory " + programDir;
  } else {
    try {
      startProgram(program);
      runTopLevel();
    } catch (const ProgramEnded&) {
    } catch (const RunStopped& stopped) {
      state.result.failure = stopped.failure;
    }
    if (shellRun().ended && !state.script.empty() && state.result.failure.empty())
      state.result.failure = "the program ended before: " + state.script.front().describe();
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

HeadlessRun runHeadless(const std::string& programDir, const ProgramDescription& program,
                        std::vector<Action> script) {
  return runWithScript(programDir, program, std::move(script), false, {});
}

HeadlessRun runHeadlessUnattended(const std::string& programDir, const ProgramDescription& program,
                                  std::vector<Action> script, HeadlessWatch watch) {
  return runWithScript(programDir, program, std::move(script), true, std::move(watch));
}
