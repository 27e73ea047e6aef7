// The control windows' side of keeping them in step with the shell's
// model: one control set from the values the shell hands over, and what
// the operator types handed back to the shell in GBK, converted with code
// page 936.
#include <algorithm>
#include <cwchar>

#include "common/text/gbk_wide.h"
#include "common/win32/win32_state.h"

namespace {

HWND windowOf(ShellView& view, size_t control) { return win32View(view).controls[control]; }

void setWindowText(HWND window, const std::wstring& text) { SetWindowTextW(window, text.c_str()); }

// Puts the caret after the end of `box`'s text and the end in view. (A
// start of -1 would only drop the selection and leave the caret where it
// was: at 0 after the text was set.)
void showEndOf(HWND box) {
  const int end = GetWindowTextLengthW(box);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

void showEnd(ShellView& view, size_t control) { showEndOf(windowOf(view, control)); }

void setText(ShellView& view, size_t control, std::string_view gbk) {
  setWindowText(windowOf(view, control), displayText(gbk));
}

void appendLines(ShellView& view, size_t control, std::string_view gbk) {
  const HWND box = windowOf(view, control);
  showEndOf(box);
  SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(displayText(gbk).c_str()));
  showEndOf(box);
}

void setChecked(ShellView& view, size_t control, bool checked) {
  SendMessageW(windowOf(view, control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void refillList(ShellView& view, size_t control, bool fromTop) {
  const HWND list = windowOf(view, control);
  const int count = static_cast<int>(view.instance->controls[control].items.size());
  ListView_SetItemCountEx(list, count, LVSICF_NOSCROLL);
  if (fromTop && count > 0) ListView_EnsureVisible(list, 0, FALSE);
  InvalidateRect(list, nullptr, FALSE);
}

// The name of a window without a caption (the borderless main windows),
// which the taskbar button and Alt+Tab show: the program file's name
// without its extension, "Kestrane" for Kestrane.exe, as Qt names such a
// window after the program.
std::wstring programName() {
  const std::wstring path = programFilePath();
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.resize(dot);
  return name;
}

void setCaption(ShellView& view, std::string_view gbk) {
  setWindowText(win32View(view).window, gbk.empty() ? programName() : displayText(gbk));
}

// The typed text is refused: the box shows the model's text again, the
// caret where it was.
void restoreTyped(ShellView& view, size_t control, std::string_view gbk) {
  const HWND box = windowOf(view, control);
  DWORD start = 0, end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int before = GetWindowTextLengthW(box);
  const std::wstring restored = displayText(gbk);
  setWindowText(box, restored);
  const int caret = std::max(0, static_cast<int>(end) - (before - static_cast<int>(restored.size())));
  SendMessageW(box, EM_SETSEL, caret, caret);
}

}  // namespace

std::wstring displayText(std::string_view gbk) { return gbkToWideForDisplay(gbk); }

ControlSteps win32ControlSteps() {
  return {.lineBreak = kWin32LineBreak, .setText = setText, .appendLines = appendLines, .showEnd = showEnd,
          .setChecked = setChecked, .refillList = refillList, .setCaption = setCaption,
          .restoreTyped = restoreTyped};
}

void takeTypedText(Win32WindowView& view, size_t control) {
  const HWND box = view.controls[control];
  std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(box, typed.data(), static_cast<int>(typed.size()))));
  takeTypedText(view, control, wideToGbk(typed));
}

void toggleListItem(Win32WindowView& view, size_t control, int item) {
  if (!view.instance || !takesInput(*view.instance)) return;
  ControlState& list = view.instance->controls[control];
  if (item < 0 || static_cast<size_t>(item) >= list.items.size()) return;
  list.items[static_cast<size_t>(item)].checked = !list.items[static_cast<size_t>(item)].checked;
  ListView_RedrawItems(view.controls[control], item, item);
}

void describeListItem(Win32WindowView& view, size_t control, NMLVDISPINFOW& info) {
  if (!view.instance) return;
  const ControlState& list = view.instance->controls[control];
  const int item = info.item.iItem;
  if (item < 0 || static_cast<size_t>(item) >= list.items.size()) return;
  const ListItem& entry = list.items[static_cast<size_t>(item)];
  if ((info.item.mask & LVIF_TEXT) && info.item.pszText && info.item.cchTextMax > 0) {
    const std::wstring shown = displayText(entry.text);
    const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
    const std::size_t length = std::min(shown.size(), room);
    std::wmemcpy(info.item.pszText, shown.data(), length);
    info.item.pszText[length] = L'\0';
  }
  if (info.item.mask & LVIF_STATE) {
    info.item.state = INDEXTOSTATEIMAGEMASK(entry.checked ? 2 : 1);
    info.item.stateMask = LVIS_STATEIMAGEMASK;
  }
}
