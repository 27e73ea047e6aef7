// What the desktop backends (Qt, Win32) keep alike for the windows they
// show: a view per live window instance; the views of destroyed windows,
// kept until none of their handlers runs any more (the graveyard); which
// native controls are behind the model and how each kind is brought up
// to date; the typed-text rule; which control has the keyboard when a
// window opens; the loop's turn and the end of a run. A backend derives
// its view from ShellView and supplies the native steps (ViewBackend).
// Only the desktop backends include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/shell/shell_backend.h"

// A backend's view of one window instance. Outlives its instance while
// one of its handlers is still running.
struct ShellView {
  uint64_t serial = 0;
  WindowInstance* instance = nullptr;  // nullptr once the instance is destroyed
  std::vector<bool> mirrored;          // per control: a native control shows it
  std::vector<bool> dirty;             // per control: native control behind the model
  std::vector<std::string> syncedText;  // per control: the text the native control shows
  std::vector<uint64_t> syncedItems;    // per control: the list's itemsChanged it shows
  bool captionDirty = false;
  int busy = 0;  // handlers of this window now running
  virtual ~ShellView() = default;
};

// How a desktop backend sets one native control from the values the shell
// hands over. Texts are GBK, shown as they are: the shell has written the
// line breaks of labels and multi-line boxes as `lineBreak`
// (line_breaks.h).
struct ControlSteps {
  std::string_view lineBreak = "\r\n";  // how the native controls break lines
  void (*setText)(ShellView&, size_t control, std::string_view gbk) = nullptr;
  // A multi-line edit box: `gbk` added at the end, the end in view.
  void (*appendLines)(ShellView&, size_t control, std::string_view gbk) = nullptr;
  // An edit box: the caret after the end of its text, the end in view.
  void (*showEnd)(ShellView&, size_t control) = nullptr;
  void (*setChecked)(ShellView&, size_t control, bool checked) = nullptr;
  // A check-list box's items or marks changed; `fromTop`: its items were
  // added or removed, and it shows its first item at the top.
  void (*refillList)(ShellView&, size_t control, bool fromTop) = nullptr;
  void (*setCaption)(ShellView&, std::string_view gbk) = nullptr;
  // What the operator typed is refused: the box shows `gbk` again (a
  // multi-line box's breaks written as `lineBreak`), the caret where it was.
  void (*restoreTyped)(ShellView&, size_t control, std::string_view gbk) = nullptr;
};

// The native steps of a desktop backend.
struct ViewBackend {
  ControlSteps controls;
  // The shell's hooks that only the backend can fill (see ShellBackend).
  void (*windowCreated)(WindowInstance&) = nullptr;  // makes the view (addView)
  void (*windowShown)(WindowInstance&) = nullptr;
  void (*windowRaised)(WindowInstance&) = nullptr;
  void (*waitUntil)(const std::function<bool()>& done, const std::string& what) = nullptr;
  void (*showMessage)(const Text& text, const std::function<void()>& dismissed) = nullptr;
  void (*postRefresh)() = nullptr;  // have refreshViews run from the loop soon
  void (*postTurn)() = nullptr;     // have the backend's turn run from the loop soon
  void (*paintNow)(ShellView&) = nullptr;  // visible windows repaint at once
  // The instance is gone: its window hides and the keyboard goes back to
  // the window below.
  void (*hide)(ShellView&) = nullptr;
  void (*destroy)(ShellView*) = nullptr;  // the native windows and the view go
  void (*wakeLoops)() = nullptr;          // the run ends: every loop returns
  // One copy per program directory (see ShellBackend).
  ClaimResult (*claimProgramDirectory)(const char* tool) = nullptr;
  bool (*callFirstCopy)(const char* tool) = nullptr;
};

// The views of a run and what is queued for them.
struct ShellViews {
  std::vector<ShellView*> views;      // live instances' views, oldest first
  std::vector<ShellView*> graveyard;  // views of destroyed instances
  std::vector<std::pair<ShellView*, size_t>> dirty;  // controls to refresh, in order
  bool refreshPosted = false;
  bool turnPosted = false;
  bool mirroring = false;  // native controls are set from the model, not typed into
  bool ending = false;
  int exitCode = 0;
};

ShellViews& shellViews();

// Program start on a desktop backend up to its loop: no view left of a
// run before, a clean shell, `native` installed as the shell's backend
// with the views' own hooks, the program's set-up and its start window.
// True when the program is still running.
bool startProgramOnViews(const ViewBackend& native, const ProgramDescription& program);

// The end of a run on a desktop backend, once its loop has returned:
// every view let go, the shell reset and left without a backend, so the
// next run starts clean. Gives the exit code (0 when the program had not
// ended).
int finishProgramOnViews();

// The view of a live instance, or nullptr.
ShellView* shellViewOf(const WindowInstance& instance);

// The same, as the backend's own view type.
//   QtWindowView* view = viewAs<QtWindowView>(instance);
template <class View>
View* viewAs(const WindowInstance& instance) {
  return static_cast<View*>(shellViewOf(instance));
}

// Takes `view` (made by the backend) as the view of `instance`, with no
// control mirrored yet and the caption to be set.
void addView(ShellView& view, WindowInstance& instance);

// The native control of `control` shows the model from now on.
void mirrorControl(ShellView& view, size_t control);

// The view of the window in front (frontWindow), or nullptr.
ShellView* frontView(bool closingToo);

// The control that has the keyboard when `view`'s window opens: its first
// edit box, in the description's order, that the operator can type into
// (shown, not read-only), so typing goes there at once (the picker's
// search box); nothing when it has none (the window then takes the
// keyboard as the toolkit gives it).
std::optional<size_t> keyboardOnOpen(const ShellView& view);

// Brings every dirty control, then every dirty caption, up to date with
// the model.
void refreshViews();

// Runs `handler` of `view`'s window as an event from the toolkit. A
// program end inside it ends the run there.
void dispatchFromView(ShellView* view, Handler handler);

// A close request from the operator (Esc, the close command): the window
// goes as by destroyWindow, unless a modal window or message box blocks it.
void closeRequested(ShellView* view);

// The operator changed an edit box's text; `typed` is it in GBK as the
// control holds it (a multi-line box's breaks as `lineBreak`), or nothing
// when GBK can not hold it. Text GBK can not hold (or holding a
// zero) is refused, never changed into something else; otherwise the
// model takes it and textChanged follows.
void takeTypedText(ShellView& view, size_t control, const std::optional<Text>& typed);

// The operator clicked a check box, which now shows `checked`: blocked,
// it shows the model's mark again; otherwise the model takes the mark and
// clicked follows.
void checkBoxClicked(ShellView& view, size_t control, bool checked);

// Posts a turn of the loop, once until it has run.
void postViewTurn();

// A turn of the loop: pending destructions, continuations, the views of
// destroyed windows that are idle now. False when the run is ending.
bool viewTurn();

// Lets go of every view (end of a run) and forgets what was queued.
void dropViews();

// The client area of `window`: its outer size less `frame` (what a frame
// takes of each dimension), grown to hold every control placed in it.
struct ClientArea {
  int width = 0, height = 0;
};
ClientArea clientArea(const WindowDescription& window, ClientArea frame);

// True when `control` lies outside `client`: it exists but is never seen,
// and no native control mirrors its text.
bool outsideClientArea(const ControlDescription& control, ClientArea client);
