// The headless backend: runs a program with no display, driven by a
// script of operator actions, so tests can play what an operator does and
// read back what a person would see, and the terminal mode can do the
// start label's work with no window (terminal_run.h).
//
// A modal wait (a modal loadWindow, a messageBox) takes the next actions
// of the script; a script that runs out while the program waits ends the
// run with `failure` naming what it waited for. When the script runs out
// at the top-level event loop, the run stops there with the program still
// running (its windows then go away without any handler, and nothing of
// the program runs any more).
//
// As on a desktop, input to a window that a modal window or a message box
// blocks goes nowhere (the action is used up, nothing happens). Typing
// into a read-only box changes nothing. `failure` is set, and the run
// stops, when an action names a window that is not open, a control that
// does not exist or is of another kind, a list item that does not exist,
// or a message box when none is shown; and when actions are left over
// after the program has ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell.h"

// One thing the operator does, or a look at the screen.
struct Action {
  enum class Kind {
    PressLabel,      // left button down on a label
    ClickButton,     // a complete click on a button
    ClickCheckBox,   // toggles the check box, then delivers clicked
    TickItem,        // toggles the check mark of list item `index`
    TypeText,        // types `text` (GBK) into an edit box, one keystroke per character
    ClearText,       // selects all of an edit box's text and deletes it (one change)
    PressEsc,        // Esc in `window`
    CloseWindow,     // the windowing system's close command on `window`
    DismissMessage,  // presses OK on the message box that is shown
    Inspect,         // runs `look` (reads controls through the shell API)
  };
  Kind kind;
  Control control{};
  const WindowDescription* window = nullptr;
  int index = 0;
  Text text;
  std::function<void()> look;
  std::string describe() const;  // e.g. "press label 标签3"
};

Action pressLabel(Control label);
Action clickButton(Control button);
Action clickCheckBox(Control box);
Action tickItem(Control list, int index);
Action typeText(Control box, Text gbkText);
Action clearText(Control box);
Action pressEsc(const WindowDescription& window);
Action closeWindow(const WindowDescription& window);
Action dismissMessage();
Action inspect(std::function<void()> look);

// The caption of the open instance of `window`, as the operator reads it
// in its title bar; the empty text when the window is not open.
//   inspect([&] { caption = windowText(itemPickerWindow); })
Text windowText(const WindowDescription& window);

struct HeadlessRun {
  bool ended = false;          // the program ended (endProgram or last window gone)
  int exitCode = -1;           // valid when ended
  int exitRoutineRuns = 0;     // how often the exit routine ran
  std::vector<Text> messages;  // texts of the message boxes shown, in order
  std::vector<std::string> windowsShown;  // names of windows shown, in order
  int progressShown = 0;       // showProgress calls: a display would have caught up this often
  std::string failure;         // non-empty when the script ran out while the program waited,
                               // or an action named a control or window that does not exist
};

// Runs `program` as if its program file lay in `programDir`: the current
// directory is `programDir` during the run and is restored afterwards.
// Actions run in order; each waits until the program is idle or waiting.
HeadlessRun runHeadless(const std::string& programDir, const ProgramDescription& program,
                        std::vector<Action> script);

// What a run that no operator watches shows as it goes, for the terminal
// mode to print: `changed` after a control's text changed (or a
// caption), `caughtUp` where a display would catch up (showProgress),
// `message` with each message box's text as it is shown. Each may be empty.
struct HeadlessWatch {
  std::function<void()> changed;
  std::function<void()> caughtUp;
  std::function<void(const Text&)> message;
};

// As runHeadless, for a run that no operator watches (the terminal mode):
// every message box is dismissed as soon as it is shown, its text kept in
// `messages` and handed to `watch`, so no action of the script goes to one.
//   runHeadlessUnattended(".", dovrinProgram, {pressLabel(startLabel)}).messages
HeadlessRun runHeadlessUnattended(const std::string& programDir, const ProgramDescription& program,
                                  std::vector<Action> script, HeadlessWatch watch = {});
