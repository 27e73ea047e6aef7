// The scripted operator of the test suites: a program run on the headless
// backend (common/shell/shell_headless.h) through a script of operator
// actions, so tests can play what an operator does and read back what a
// person would see. The shipped programs hold none of it; their terminal
// mode presses the start label unattended.
//
// A modal wait (a modal loadWindow, a messageBox) takes the next actions
// of the script; a script that runs out while the program waits ends the
// run with `failure` naming what it waited for. As on a desktop, input to
// a window that a modal window or a message box blocks goes nowhere (the
// action is used up, nothing happens). Typing into a read-only box changes
// nothing. `failure` is set, and the run stops, when an action names a
// window that is not open, a control that does not exist or is of another
// kind, a list item that does not exist, or a message box when none is
// shown; and when actions are left over after the program has ended.
#pragma once

#include <string>
#include <vector>

#include "common/shell/shell_headless.h"

// pressLabel and inspect: shell_headless.h.
Action clickButton(Control button);          // a complete click on a button
Action clickCheckBox(Control box);           // toggles the check box, then delivers clicked
Action tickItem(Control list, int index);    // toggles the check mark of list item `index`
Action typeText(Control box, Text gbkText);  // types GBK text, one keystroke per character
Action clearText(Control box);               // selects all of an edit box's text and deletes it
Action pressEsc(const WindowDescription& window);     // every window closes on Esc
Action closeWindow(const WindowDescription& window);  // the windowing system's close command
Action dismissMessage();                              // OK on the message box that is shown

// The caption of the open instance of `window`, as the operator reads it
// in its title bar; the empty text when the window is not open.
//   inspect([&] { caption = windowText(itemPickerWindow); })
Text windowText(const WindowDescription& window);

// Runs `program` as if its program file lay in `programDir`: the current
// directory is `programDir` during the run and is restored afterwards.
// Actions run in order; each waits until the program is idle or waiting.
HeadlessRun runHeadless(const std::string& programDir, const ProgramDescription& program,
                        std::vector<Action> script);
