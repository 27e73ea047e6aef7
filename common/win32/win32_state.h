// State of the Win32 backend: the windows that mirror each live window
// instance, the message-only window and the fonts. Only the Win32
// backend's files include this.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/shell/shell_view.h"

// Messages of the backend's own message-only window.
constexpr UINT kTurnMessage = WM_APP + 1;     // a turn of the loop
constexpr UINT kRefreshMessage = WM_APP + 2;  // bring dirty controls up to date

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The DPI the window descriptions' pixels are meant for (100 %).
constexpr int kStandardDpi = 96;

// The windows of one window instance.
struct Win32WindowView : ShellView {
  HWND window = nullptr;
  std::vector<HWND> controls;       // per control; nullptr: no window
  std::vector<HBRUSH> backgrounds;  // per control: label background, or nullptr
  HBRUSH background = nullptr;      // the window's own, or nullptr
  int dpi = kStandardDpi;           // of the monitor the window is laid out for
  HFONT titleFont = nullptr;        // 14-pixel (at 96 DPI) GB2312 font of title labels
  HFONT guiFont = nullptr;          // the default GUI font, GB2312 character set
};

struct Win32Shell {
  HINSTANCE module = nullptr;
  HWND messages = nullptr;  // the message-only window
};

// The DPI of the system (Windows 7: of every window), and of the monitor
// `window` stands on (Windows 10), else the system's (win32_dpi.cpp).
int systemDpi();
int dpiOfWindow(HWND window);

// `pixels` at 96 DPI as pixels at `dpi`, and back: scaled(253, 144) == 380.
int scaled(int pixels, int dpi);
int unscaled(int pixels, int dpi);

// Lays out `view`'s window and controls for `dpi`: fonts, positions and
// sizes; `frame` is the window's new place (WM_DPICHANGED's suggestion),
// or nullptr to keep its place and give it the described size.
void layOutWindow(Win32WindowView& view, int dpi, const RECT* frame);

Win32Shell& win32Shell();

// The view of a live instance, or nullptr.
inline Win32WindowView* viewOf(const WindowInstance& instance) {
  return viewAs<Win32WindowView>(instance);
}

// `view` as the Win32 view it is (every view of a run on Win32 is one).
inline Win32WindowView& win32View(ShellView& view) { return static_cast<Win32WindowView&>(view); }

// The view whose top-level window is `window` (or holds it), or nullptr.
Win32WindowView* viewOfWindow(HWND window);

// Delivers messages until `done` gives true. Throws ProgramEnded when the
// program ends meanwhile.
void win32Wait(const std::function<bool()>& done);

// One message taken from the queue and delivered; Esc goes to the window
// it was typed in as a close request. False when the queue said WM_QUIT.
bool pumpOneMessage();

// Enables each shell window that takes input and disables the others, so
// a modal window or a message box has a disabled owner.
void updateEnabledWindows();

// The operator changed an edit box's text: handed to the shell in GBK
// (nothing when GBK can not hold it).
void takeTypedText(Win32WindowView& view, size_t control);

// How one control window is set from the model's values (win32_mirror.cpp).
ControlSteps win32ControlSteps();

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

// Edit controls and message boxes break lines with CR LF.
inline constexpr std::string_view kWin32LineBreak = "\r\n";

// A GBK text for display as UTF-16, nothing else changed (the shell has
// written its line breaks as kWin32LineBreak).
std::wstring displayText(std::string_view gbk);

// Shows a message box with the shell's caption above the window that has
// the input, and waits for OK; calls `dismissed` once the box is gone.
void showWin32Message(const Text& text, const std::function<void()>& dismissed);

// Registers the window classes and makes the message-only window (once).
void setUpWin32Classes();
void setUpMessageWindow(HINSTANCE module);

// The window procedure of every shell window, and the one a label is
// subclassed with.
LRESULT CALLBACK shellWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                           UINT_PTR id, DWORD_PTR data);

// The full name of the program file (empty when the system gives none).
std::wstring programFilePath();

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

// The Win32 backend's native steps, for startProgramOnViews.
ViewBackend win32ViewBackend();

// Drops what is posted to the message-only window: messages of a run
// that ended must not reach the next one.
void dropStaleMessages();
