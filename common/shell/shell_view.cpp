// The views of the desktop backends: their lifetime and graveyard, the
// refresh of native controls from the model, the typed-text rule, the
// control that has the keyboard when a window opens, the loop's turn and
// the end of a run. The native steps are the backend's.
#include "common/shell/shell_view.h"

#include <algorithm>

#include "common/shell/line_breaks.h"

namespace {

// Keeps native controls in step with the model and feeds toolkit events back into the shell. A
// model change marks a mirrored control dirty and posts a refresh, and refreshViews later pushes
// the values out through the backend's native steps. Operator input goes the other way:
// takeTypedText and checkBoxClicked update the model, then dispatchFromView runs the handler and
// posts a turn. viewTurn removes closed windows, whose views wait in the graveyard until their
// handlers have returned. Queues and flags share one ShellViews, which dropViews resets.
ViewBackend& native() {
  static ViewBackend backend;
  return backend;
}

void postRefresh() {
  ShellViews& views = shellViews();
  if (views.refreshPosted) return;
  views.refreshPosted = true;
  native().postRefresh();
}

// `text` as a label or multi-line box shows it.
Text shownLines(std::string_view text) { return shownLineBreaks(text, native().controls.lineBreak); }

void markDirty(ShellView& view, size_t control) {
  // Queued once however often it changes: three texts set before a refresh cost one native update,
  // with the last text.
  if (!view.dirty[control]) {
    view.dirty[control] = true;
    shellViews().dirty.emplace_back(&view, control);
  }
  postRefresh();
}

// A multi-line edit box: appends when the model only grew since the last
// refresh (a log written line by line), otherwise replaces the text.
void refreshLines(ShellView& view, size_t control, const Text& text) {
  std::string& synced = view.syncedText[control];
  const bool grew = !synced.empty() && text.size() > synced.size() &&
                    text.compare(0, synced.size(), synced) == 0;
  if (grew) {
    std::string_view added = std::string_view(text).substr(synced.size());
    // A CR LF split across two refreshes is one line break, shown already.
    if (synced.back() == '\r' && added.front() == '\n') added.remove_prefix(1);
    native().controls.appendLines(view, control, shownLines(added));
  } else {
    native().controls.setText(view, control, shownLines(text));
    if (!text.empty()) native().controls.showEnd(view, control);
  }
  synced = text;
}

void refreshControl(ShellView& view, size_t control) {
  const ControlState& state = view.instance->controls[control];
  switch (state.description->kind) {
    case ControlKind::Label:
      native().controls.setText(view, control, shownLines(state.text));
      break;
    case ControlKind::Button:
      native().controls.setText(view, control, state.text);
      break;
    case ControlKind::CheckBox:
      native().controls.setText(view, control, state.text);
      native().controls.setChecked(view, control, state.checked);
      break;
    case ControlKind::EditBox:
      if (view.syncedText[control] == state.text) break;
      if (state.description->multiLine) {
        refreshLines(view, control, state.text);
      } else {
        native().controls.setText(view, control, state.text);
        view.syncedText[control] = state.text;
      }
      break;
    case ControlKind::CheckListBox: {
      // A refilled list (a new search) shows its matches from the first;
      // new ticks alone leave it where the operator scrolled it.
      const bool refilled = view.syncedItems[control] != state.itemsChanged;
      view.syncedItems[control] = state.itemsChanged;
      native().controls.refillList(view, control, refilled);
      break;
    }
  }
}

// Deletes the views of destroyed windows none of whose handlers runs.
void sweepGraveyard() {
  auto& graveyard = shellViews().graveyard;
  // Busy views move to the front and stay; the idle tail is taken out of the graveyard before any
  // of it is destroyed, so no deleted pointer remains listed.
  auto idle = std::stable_partition(graveyard.begin(), graveyard.end(),
                                    [](ShellView* view) { return view->busy > 0; });
  std::vector<ShellView*> done(idle, graveyard.end());
  graveyard.erase(idle, graveyard.end());
  for (ShellView* view : done) native().destroy(view);
}

// The hooks the views install in the shell (startProgramOnViews): the
// lifecycle calls them through its backend; they keep to the views, the
// run's state and the native steps, and call nothing of the lifecycle, so
// the views call the lifecycle and never the other way round.

// A window instance is gone: its view goes to the graveyard.
void forgetView(WindowInstance& instance) {
  ShellView* view = shellViewOf(instance);
  if (!view) return;
  ShellViews& shell = shellViews();
  shell.views.erase(std::remove(shell.views.begin(), shell.views.end(), view), shell.views.end());
  view->instance = nullptr;
  instance.view = nullptr;
  shell.graveyard.push_back(view);
  native().hide(*view);
  postViewTurn();
}

// A control (nullptr: the caption) changed: refreshed from the loop soon.
void markChanged(WindowInstance& instance, ControlState* control) {
  ShellView* view = shellViewOf(instance);
  if (!view) return;
  if (!control) {
    view->captionDirty = true;
    postRefresh();
    return;
  }
  const size_t index = static_cast<size_t>(control - instance.controls.data());
  if (view->mirrored[index]) markDirty(*view, index);
}

void showProgressNow() {
  // The posted refresh can not run while a handler keeps the loop busy, so the model is pushed out
  // here before painting.
  refreshViews();
  for (ShellView* view : shellViews().views) native().paintNow(*view);
}

void endViewLoops() {
  ShellViews& shell = shellViews();
  shell.ending = true;
  shell.exitCode = shellRun().exitCode;
  native().wakeLoops();
}

}  // namespace

ShellViews& shellViews() {
  static ShellViews views;
  return views;
}

bool startProgramOnViews(const ViewBackend& backend, const ProgramDescription& program) {
  dropViews();
  resetShell();
  native() = backend;
  ShellBackend shell;
  shell.windowCreated = backend.windowCreated;
  shell.windowShown = backend.windowShown;
  shell.windowRaised = backend.windowRaised;
  shell.windowDestroyed = forgetView;
  shell.controlChanged = markChanged;
  shell.waitUntil = backend.waitUntil;
  shell.showMessage = backend.showMessage;
  shell.requestTurn = postViewTurn;
  shell.showProgress = showProgressNow;
  shell.endLoop = endViewLoops;
  shell.claimProgramDirectory = backend.claimProgramDirectory;
  shell.callFirstCopy = backend.callFirstCopy;
  setShellBackend(shell);
  try {
    startProgram(program);
  } catch (const ProgramEnded&) {
  }
  return !shellRun().ended;
}

int finishProgramOnViews() {
  // Read first, since resetShell wipes the run.
  const int exitCode = shellRun().ended ? shellRun().exitCode : 0;
  dropViews();
  resetShell();
  setShellBackend(ShellBackend{});
  return exitCode;
}

ShellView* shellViewOf(const WindowInstance& instance) {
  return static_cast<ShellView*>(instance.view);
}

void addView(ShellView& view, WindowInstance& instance) {
  const size_t count = instance.controls.size();
  view.serial = instance.serial;
  view.instance = &instance;
  view.mirrored.assign(count, false);
  view.dirty.assign(count, false);
  view.syncedText.assign(count, std::string());
  view.syncedItems.assign(count, 0);
  view.captionDirty = true;
  instance.view = &view;
  shellViews().views.push_back(&view);
}

void mirrorControl(ShellView& view, size_t control) {
  view.mirrored[control] = true;
  markDirty(view, control);
}

ShellView* frontView(bool closingToo) {
  const WindowInstance* front = frontWindow(closingToo);
  return front ? shellViewOf(*front) : nullptr;
}

std::optional<size_t> keyboardOnOpen(const ShellView& view) {
  if (!view.instance) return std::nullopt;
  for (size_t i = 0; i < view.instance->controls.size(); ++i) {
    const ControlDescription& control = *view.instance->controls[i].description;
    if (view.mirrored[i] && control.kind == ControlKind::EditBox && !control.readOnly) return i;
  }
  return std::nullopt;
}

void refreshViews() {
  ShellViews& shell = shellViews();
  // Cleared before the work, so a change made during the refresh posts another one.
  shell.refreshPosted = false;
  shell.mirroring = true;
  std::vector<std::pair<ShellView*, size_t>> dirty;
  // Swapped out so that controls marked meanwhile go into a new list, not the one being walked.
  dirty.swap(shell.dirty);
  for (auto& [view, control] : dirty) {
    view->dirty[control] = false;
    if (view->instance && view->mirrored[control]) refreshControl(*view, control);
  }
  for (ShellView* view : shell.views) {
    if (!view->captionDirty || !view->instance) continue;
    native().controls.setCaption(*view, view->instance->caption);
    view->captionDirty = false;
  }
  shell.mirroring = false;
}

void dispatchFromView(ShellView* view, Handler handler) {
  if (!handler || shellViews().ending || !view->instance || !takesInput(*view->instance)) return;
  // The handler may close its own window and a nested modal loop may sweep the graveyard; the
  // count keeps the view alive until the decrement below.
  ++view->busy;
  // Keeps a ProgramEnded exception from unwinding through the toolkit's event code.
  runCatchingEnd([handler] { deliver(handler); });
  --view->busy;
  postViewTurn();
}

void closeRequested(ShellView* view) {
  if (!view || !view->instance || shellViews().ending) return;
  if (!takesInput(*view->instance)) return;
  requestClose(*view->instance);
}

void takeTypedText(ShellView& view, size_t control, const std::optional<Text>& typed) {
  if (!view.instance || shellViews().ending) return;
  ControlState& state = view.instance->controls[control];
  const bool lines = state.description->multiLine;
  if (!typed || typed->find('\0') != std::string::npos || !takesInput(*view.instance)) {
    ShellViews& shell = shellViews();
    shell.mirroring = true;
    native().controls.restoreTyped(view, control, lines ? shownLines(state.text) : state.text);
    shell.mirroring = false;
    return;
  }
  const Text text = lines ? typedLineBreaks(*typed, native().controls.lineBreak) : *typed;
  if (text == state.text) return;
  state.text = text;
  view.syncedText[control] = state.text;
  dispatchFromView(&view, state.description->textChanged);
}

void checkBoxClicked(ShellView& view, size_t control, bool checked) {
  if (!view.instance) return;
  ControlState& state = view.instance->controls[control];
  if (!takesInput(*view.instance)) {
    native().controls.setChecked(view, control, state.checked);
    return;
  }
  // The model changes first, so the clicked handler reads the new mark.
  state.checked = checked;
  native().controls.setChecked(view, control, checked);
  dispatchFromView(&view, state.description->clicked);
}

void postViewTurn() {
  ShellViews& shell = shellViews();
  if (shell.turnPosted) return;
  shell.turnPosted = true;
  native().postTurn();
}

bool viewTurn() {
  ShellViews& shell = shellViews();
  // Cleared first, so work requested during this turn can post the next one.
  shell.turnPosted = false;
  if (shell.ending) return false;
  runTurn();
  // Follows runTurn, which may have just put views into the graveyard; idle ones go in the same
  // turn.
  sweepGraveyard();
  return true;
}

void dropViews() {
  ShellViews& shell = shellViews();
  for (ShellView* view : shell.views) {
    if (view->instance) view->instance->view = nullptr;
    native().destroy(view);
  }
  for (ShellView* view : shell.graveyard) native().destroy(view);
  shell = ShellViews{};
}

ClientArea clientArea(const WindowDescription& window, ClientArea frame) {
  ClientArea client{std::max(0, window.width - frame.width),
                    std::max(0, window.height - frame.height)};
  ClientArea grown = client;
  for (const ControlDescription& control : window.controls) {
    // Tested against the original client, not the grown one, so the order of controls does not
    // matter. A 400 wide window with a frame of 16 gives 384: a visible control at left 350, width
    // 60, grows it to 410, while one at left 390 stays outside.
    if (outsideClientArea(control, client)) continue;
    grown.width = std::max(grown.width, control.left + control.width);
    grown.height = std::max(grown.height, control.top + control.height);
  }
  return grown;
}

bool outsideClientArea(const ControlDescription& control, ClientArea client) {
  // Touching an edge is outside: left -20 with width 20 ends at 0 and is not seen, while width 21
  // shows one pixel.
  return control.left >= client.width || control.top >= client.height ||
         control.left + control.width <= 0 || control.top + control.height <= 0;
}
