// The window shell: the only way the tools reach the desktop.
//
// Windows and their controls are described once, as static data; the
// shell keeps a model of every live window and control (texts as GBK
// Text, check marks, list items, pending destruction) and a backend shows
// that model: the Qt backend (Linux) or the Win32 backend (Windows) in
// the shipped programs' windows, the headless backend in their terminal
// mode and in tests (shell_headless.h).
//
// Events follow one rule: a handler runs to its end before the next event
// is delivered, except inside a modal loadWindow or a messageBox, which
// wait while the events of other windows are delivered.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/text/text.h"

// Every handler: no arguments, no result. (A label's press reaches its
// handler without the position or the Shift, Ctrl and Alt state: the
// tools have no use for them.)
using Handler = void (*)();

enum class ControlKind {
  Label,
  EditBox,
  Button,
  CheckBox,
  CheckListBox,
};

enum class Border { None, Fixed };
enum class Align { Near, Centre };  // left/top, centre

struct Rgb {
  uint8_t red, green, blue;
};

// One control of a window description. Names and texts are written in the
// source as UTF-8; the shell makes the initial text a GBK Text when it
// creates the control.
struct ControlDescription {
  const char* name;  // unique within its window, e.g. "标签3"
  ControlKind kind;
  int left = 0, top = 0, width = 0, height = 0;  // within the client area
  const char* text = "";  // label/button/check box caption, edit box content

  // Labels.
  std::optional<Rgb> textColour = {};  // nullopt: the system's default
  std::optional<Rgb> background = {};  // nullopt: the window's background
  int fontHeight = 0;                  // pixels; 0: the default font
  Align horizontal = Align::Near;
  Align vertical = Align::Near;

  // Edit boxes. (Scroll bars: none; length limit: none.)
  bool multiLine = false;
  bool readOnly = false;
  bool sunkenFrame = false;

  // Events.
  Handler leftButtonPressed = nullptr;  // labels: the press, not the release
  Handler clicked = nullptr;            // buttons; check boxes, after the toggle
  Handler textChanged = nullptr;        // edit boxes, after every change
};

struct WindowDescription {
  const char* name;     // identifies the window, e.g. "主窗口"
  const char* caption;  // UTF-8; empty for a window without a title bar
  int width = 0, height = 0;  // outer frame; always centred on the screen
  // A fixed border has a title bar without a close, minimise or maximise
  // box. Every window closes on Esc; a window that is not modal has a
  // taskbar button.
  Border border = Border::None;
  std::optional<Rgb> background = {};  // nullopt: the system's default
  Handler created = nullptr;
  std::span<const ControlDescription> controls = {};
};

// A control, named by its window and its control name.
struct Control {
  const WindowDescription* window;
  const char* name;
};

// Makes a fresh instance of `window` (or only brings an open one to the
// front), delivers `created`, shows it centred. With `modal`, returns only
// after the instance has been destroyed and the handler running at that
// moment has returned; meanwhile the other windows take no input, and the
// window stands over the one shown last, without a taskbar button of its
// own. Without `modal` it is a top-level window with no owner. True when
// the window exists afterwards.
bool loadWindow(const WindowDescription& window, bool modal);

// Marks the instance of `window` for destruction and returns at once; it
// is destroyed at the next turn of the event loop, in a nested wait, or
// when the window is loaded again first.
void destroyWindow(const WindowDescription& window);

// The control's whole text (edit box content, label or button caption).
Text getText(Control control);

// The control's whole text, not copied, for handing a buffer box's text
// straight to a file; valid until the control's text changes or its
// window goes away.
//   replaceFile(path, viewText(outputBufferBox), &from, run);
std::string_view viewText(Control control);

// Replaces the control's text; an edit box then delivers textChanged.
void setText(Control control, std::string_view text);

// Gives the box's text a capacity of at least `bytes`, so that a long text
// built by many appends is not reallocated as it grows. Changes nothing
// that can be seen and delivers nothing.
//   reserveText(outputBufferBox, expectedBytes);
void reserveText(Control box, std::size_t bytes);

// Replaces the window's caption.
void setText(const WindowDescription& window, std::string_view caption);

// Puts `text` at the end of the edit box's text (read-only boxes too),
// with the caret after it and the end in view; delivers textChanged.
// Amortised constant time per byte.
void appendText(Control box, std::string_view text);

// True when the check box is checked.
bool isChecked(Control box);

// Check-list boxes; indexes count from 0. Out-of-range indexes change
// nothing and give false or the empty text.
int32_t itemCount(Control list);
Text itemText(Control list, int32_t index);
int32_t addItem(Control list, std::string_view text);  // index of the new, unchecked last item
bool deleteItem(Control list, int32_t index);
bool isItemChecked(Control list, int32_t index);
bool setItemChecked(Control list, int32_t index, bool state);

// Shows `text` (CR LF breaks lines) with the caption "信息：", one OK
// button, no icon and no owner, and waits until the operator dismisses it.
void messageBox(std::string_view text);

// Runs the exit routine (once) and ends the program with `exitCode`.
[[noreturn]] void endProgram(int exitCode);

// The routine that releases the program's global state; run exactly once
// when the program ends, by endProgram or after its last window is gone.
void setExitRoutine(Handler routine);

// Lets the screen catch up with the model while a handler is still busy
// (Talmere's log box after each file); does nothing without a display.
void showProgress();

// Runs `continuation` once the handler now running, and every handler and
// wait it is nested in, have returned, before any further input is
// delivered. The next suit's picker opens this way right after the done
// handler, so a run of thousands of suits nests no deeper than one.
void runAfterHandlers(Handler continuation);

// What a program is, for the backends' program start: `setUp` makes the
// global state and registers the exit routine; `startWindow` is loaded
// not modal, without owner, and the event loop runs until no window is
// left or endProgram is called.
//   `tool` names the program for "one copy per program directory": a
// shipped program's entry sets it (tests leave it empty); a second start
// of the same tool in the same directory then runs no set-up, brings the
// first copy's windows to the front and ends with exit code 0.
struct ProgramDescription {
  Handler setUp;
  const WindowDescription* startWindow;
  const char* tool = nullptr;  // e.g. "Kestrane"
  // The start window's log box, which also takes the shell's own line of
  // whose rights the run acts with (run_account.h); none: no such line.
  const char* logBox = nullptr;
};
