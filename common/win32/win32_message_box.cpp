// The message box: MessageBoxW with the caption "信息：", one OK button
// and no icon, owned by the shell's window in front that stays open, so
// it stands above it, takes the keyboard, and the keyboard goes back to
// that window afterwards.
#include "common/shell/line_breaks.h"
#include "common/win32/win32_state.h"

namespace {

constexpr wchar_t kCaption[] = L"\x4FE1\x606F\xFF1A";  // 信息：

bool closing(const ShellView& view) { return !view.instance || view.instance->pendingDestruction; }

// The window the box stands over: the one in front that is not about to
// close (a picker whose done handler opens the box is closing).
HWND ownerWindow() {
  ShellView* front = frontView(false);
  return front ? win32View(*front).window : nullptr;
}

}  // namespace

void showWin32Message(const Text& text, const std::function<void()>& dismissed) {
  // A window about to close goes from the screen now, not after the box.
  for (ShellView* view : shellViews().views)
    if (closing(*view)) ShowWindow(win32View(*view).window, SW_HIDE);
  const HWND owner = ownerWindow();
  // The other shell windows take no input while the box is open. The
  // owner is enabled here even under a modal window that is closing: the
  // box disables it itself, and enables it again and gives it the focus
  // back when it closes; a box over a disabled owner would not be active.
  for (ShellView* view : shellViews().views)
    EnableWindow(win32View(*view).window, win32View(*view).window == owner);
  refreshViews();
  MessageBoxW(owner, displayText(shownLineBreaks(text, kWin32LineBreak)).c_str(), kCaption, MB_OK);
  dismissed();
  updateEnabledWindows();
  if (owner && IsWindow(owner) && IsWindowEnabled(owner)) SetForegroundWindow(owner);
  postViewTurn();
  if (shellViews().ending) throw ProgramEnded{shellViews().exitCode};
}

// Closes every message box of this thread (the program is ending).
void dismissMessageBoxes() {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") == 0) PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
      },
      0);
}
