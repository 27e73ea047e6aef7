// The message box: MessageBoxW with the caption "信息：", one OK button
// and no icon, owned by the shell window that has the input, so it stands
// above it and the focus goes back to it afterwards.
#include "common/win32/win32_state.h"

namespace {

constexpr wchar_t kCaption[] = L"\x4FE1\x606F\xFF1A";  // 信息：

// The window the box stands over: the one shown last that takes input.
HWND ownerWindow() {
  const auto& views = shellViews().views;
  for (auto view = views.rbegin(); view != views.rend(); ++view)
    if ((*view)->instance && (*view)->instance->shown && takesInput(*(*view)->instance))
      return win32View(**view).window;
  return nullptr;
}

}  // namespace

void showWin32Message(const Text& text) {
  const HWND owner = ownerWindow();
  ++shellRun().messageBoxesOpen;
  // The other shell windows take no input while the box is open; the
  // owner is disabled by the box itself, which enables it again and gives
  // it the focus back when it closes.
  for (ShellView* view : shellViews().views)
    if (win32View(*view).window != owner) EnableWindow(win32View(*view).window, FALSE);
  refreshViews();
  MessageBoxW(owner, displayText(text, true).c_str(), kCaption, MB_OK);
  --shellRun().messageBoxesOpen;
  updateEnabledWindows();
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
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
