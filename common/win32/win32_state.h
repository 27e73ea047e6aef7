// State of the Win32 backend: the windows that mirror each live window
// instance, the nested message loops of modal waits, and the program's
// ending. Only the Win32 backend's files include this.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell_backend.h"

// Messages of the backend's own message-only window.
constexpr UINT kTurnMessage = WM_APP + 1;     // a turn of the loop
constexpr UINT kRefreshMessage = WM_APP + 2;  // bring dirty controls up to date

// The windows of one window instance. Outlives its instance while one of
// its handlers is still running (the windows are destroyed once idle).
struct Win32WindowView {
  uint64_t serial = 0;
  WindowInstance* instance = nullptr;  // nullptr once the instance is destroyed
  HWND window = nullptr;
  std::vector<HWND> controls;            // per control; nullptr: no window
  std::vector<bool> dirty;               // per control: window behind the model
  std::vector<std::string> syncedText;   // per control: the text the window shows
  std::vector<HBRUSH> backgrounds;       // per control: label background, or nullptr
  HBRUSH background = nullptr;           // the window's own, or nullptr
  bool captionDirty = false;
  int busy = 0;  // handlers of this window now running
};

struct Win32Shell {
  HINSTANCE module = nullptr;
  HWND messages = nullptr;  // the message-only window
  HFONT titleFont = nullptr;  // 14-pixel GB2312 font of the title labels
  HFONT guiFont = nullptr;    // the default GUI font, GB2312 character set
  std::vector<Win32WindowView*> views;      // live instances' views
  std::vector<Win32WindowView*> graveyard;  // views of destroyed instances
  std::vector<std::pair<Win32WindowView*, size_t>> dirty;  // controls to refresh
  bool refreshPosted = false;
  bool turnPosted = false;
  bool mirroring = false;  // windows are being set from the model, not typed into
  bool ending = false;
  int exitCode = 0;
};

Win32Shell& win32Shell();

// The view of a live instance, or nullptr.
Win32WindowView* viewOf(const WindowInstance& instance);

// The view whose top-level window is `window` (or holds it), or nullptr.
Win32WindowView* viewOfWindow(HWND window);

// Runs `handler` of `view`'s window as an event from the system. A program
// end inside it unwinds to here and ends every message loop.
void dispatchFromWin32(Win32WindowView* view, Handler handler);

// A close request from the operator (Esc, Alt+F4): the window goes as by
// destroyWindow, unless a modal window or message box blocks it.
void closeRequested(Win32WindowView* view);

// Posts a turn of the loop: pending destructions, continuations, windows
// of destroyed instances that are idle now.
void postTurn();

// Delivers messages until `done` gives true. Throws ProgramEnded when the
// program ends meanwhile.
void win32Wait(const std::function<bool()>& done);

// One message taken from the queue and delivered; Esc goes to the window
// it was typed in as a close request. False when the queue said WM_QUIT.
bool pumpOneMessage();

// Enables each shell window that takes input and disables the others, so
// a modal window or a message box has a disabled owner.
void updateEnabledWindows();

// Brings every dirty control's window up to date with the model.
void refreshWindows();
void markDirty(Win32WindowView& view, size_t control);

// The operator changed an edit box's text: the model takes it in GBK and
// textChanged follows; text GBK can not hold is refused.
void takeTypedText(Win32WindowView& view, size_t control);

// The operator toggled a check-list item's mark.
void toggleListItem(Win32WindowView& view, size_t control, int item);

// Fills in what a check-list box asks of an item (owner-data list).
void describeListItem(Win32WindowView& view, size_t control, NMLVDISPINFOW& info);

// The index of the control whose window is `control`, from its id.
int controlIndexOf(HWND control);

// Makes the windows of `instance` (not shown yet).
Win32WindowView* buildWindow(WindowInstance& instance);

// Shows `view`'s window centred on the screen and activates it.
void showCentred(Win32WindowView& view);

// The client area a borderless window gets: its size, grown to hold every
// control placed in it. A framed window's outer size is the described one.
SIZE clientSize(const WindowDescription& window);

// True when `control` lies outside the client area `client`: it has no
// window of its own and only its text in the model.
bool outsideClientArea(const ControlDescription& control, SIZE client);

// A GBK text for display as UTF-16; with `multiLine`, lone CR and LF
// become CR LF, the line break of edit controls.
std::wstring displayText(std::string_view gbk, bool multiLine);

// Shows a message box with the shell's caption above the window that has
// the input, and waits for OK.
void showWin32Message(const Text& text);

// Registers the window classes and makes the message-only window (once).
void setUpWin32Classes();
void setUpMessageWindow(HINSTANCE module);

// The window procedure of every shell window, and the one a label is
// subclassed with.
LRESULT CALLBACK shellWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                           UINT_PTR id, DWORD_PTR data);

// Program start on the Win32 backend up to the message loop: a clean
// shell, the backend installed, the program's set-up and its start
// window. True when the program is still running.
bool startWin32Program(const ProgramDescription& program);

// Runs the message loop (unless the program has ended already), then lets
// go of every window and of the backend, so the next run starts clean.
// Gives the exit code.
//   startWin32Program(program); return finishWin32Program();
int finishWin32Program();

// Closes every message box of this thread (the program is ending).
void dismissMessageBoxes();

// Installs the Win32 hooks as the shell's backend.
void installWin32Backend();

// Destroys every view (end of a run).
void dropAllViews();
