// Keeps the control windows in step with the shell's model. Changes only
// mark a control dirty; one refresh, posted once, brings every dirty
// control up to date, so thousands of changes inside one handler cost one
// repaint. What the operator types goes the other way, into the model in
// GBK, converted with code page 936.
#include <algorithm>
#include <cwchar>

#include "common/text/gbk_wide.h"
#include "common/win32/win32_state.h"

namespace {

void setWindowText(HWND window, const std::wstring& text) { SetWindowTextW(window, text.c_str()); }

// Puts the caret after the end of `box`'s text and the end in view.
void showEnd(HWND box) {
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

// A multi-line box: appends when the model only grew since the last
// refresh (a log written line by line), otherwise replaces the text.
void refreshMultiLine(HWND box, const Text& text, std::string& synced) {
  const bool grew = !synced.empty() && text.size() > synced.size() &&
                    text.compare(0, synced.size(), synced) == 0;
  if (grew) {
    std::string_view added = std::string_view(text).substr(synced.size());
    if (synced.back() == '\r' && added.front() == '\n') added.remove_prefix(1);
    showEnd(box);
    SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(displayText(added, true).c_str()));
    showEnd(box);
  } else {
    setWindowText(box, displayText(text, true));
    if (!text.empty()) showEnd(box);
  }
  synced = text;
}

void refreshControl(Win32WindowView& view, size_t index) {
  const ControlState& state = view.instance->controls[index];
  const HWND control = view.controls[index];
  std::string& synced = view.syncedText[index];
  switch (state.description->kind) {
    case ControlKind::Label:
      setWindowText(control, displayText(state.text, true));
      break;
    case ControlKind::Button:
      setWindowText(control, displayText(state.text, false));
      break;
    case ControlKind::CheckBox:
      setWindowText(control, displayText(state.text, false));
      SendMessageW(control, BM_SETCHECK, state.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::EditBox:
      if (synced == state.text) break;
      if (state.description->multiLine) {
        refreshMultiLine(control, state.text, synced);
      } else {
        setWindowText(control, displayText(state.text, false));
        synced = state.text;
      }
      break;
    case ControlKind::CheckListBox:
      ListView_SetItemCountEx(control, static_cast<int>(state.items.size()), LVSICF_NOSCROLL);
      InvalidateRect(control, nullptr, FALSE);
      break;
    default:
      break;
  }
}

// GBK can not hold what the operator typed: the box goes back to the
// model's text, so the keystroke is refused rather than changed.
void refuseTyping(HWND box, const ControlState& state) {
  Win32Shell& shell = win32Shell();
  shell.mirroring = true;
  DWORD start = 0, end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int before = GetWindowTextLengthW(box);
  const std::wstring restored = displayText(state.text, state.description->multiLine);
  setWindowText(box, restored);
  const int caret = std::max(0, static_cast<int>(end) - (before - static_cast<int>(restored.size())));
  SendMessageW(box, EM_SETSEL, caret, caret);
  shell.mirroring = false;
}

}  // namespace

std::wstring displayText(std::string_view gbk, bool multiLine) {
  std::wstring shown = gbkToWideForDisplay(gbk);
  if (!multiLine) return shown;
  std::wstring lines;
  lines.reserve(shown.size() + shown.size() / 16);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const wchar_t c = shown[i];
    if (c == L'\r') {
      lines += L"\r\n";
      if (i + 1 < shown.size() && shown[i + 1] == L'\n') ++i;
    } else if (c == L'\n') {
      lines += L"\r\n";
    } else {
      lines += c;
    }
  }
  return lines;
}

void markDirty(Win32WindowView& view, size_t control) {
  Win32Shell& shell = win32Shell();
  if (!view.dirty[control]) {
    view.dirty[control] = true;
    shell.dirty.emplace_back(&view, control);
  }
  if (!shell.refreshPosted) {
    shell.refreshPosted = true;
    PostMessageW(shell.messages, kRefreshMessage, 0, 0);
  }
}

void refreshWindows() {
  Win32Shell& shell = win32Shell();
  shell.refreshPosted = false;
  shell.mirroring = true;
  std::vector<std::pair<Win32WindowView*, size_t>> dirty;
  dirty.swap(shell.dirty);
  for (auto& [view, index] : dirty) {
    view->dirty[index] = false;
    if (view->instance && view->controls[index]) refreshControl(*view, index);
  }
  for (Win32WindowView* view : shell.views) {
    if (!view->captionDirty || !view->instance) continue;
    setWindowText(view->window, displayText(view->instance->caption, false));
    view->captionDirty = false;
  }
  shell.mirroring = false;
}

void takeTypedText(Win32WindowView& view, size_t index) {
  if (!view.instance || win32Shell().ending) return;
  ControlState& state = view.instance->controls[index];
  const HWND box = view.controls[index];
  std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(box, typed.data(), static_cast<int>(typed.size()))));
  std::optional<Text> gbk = wideToGbk(typed);
  if (!gbk || gbk->find('\0') != std::string::npos || !takesInput(*view.instance)) {
    refuseTyping(box, state);
    return;
  }
  if (*gbk == state.text) return;
  state.text = std::move(*gbk);
  view.syncedText[index] = state.text;
  dispatchFromWin32(&view, state.description->textChanged);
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
    const std::wstring shown = displayText(entry.text, false);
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
