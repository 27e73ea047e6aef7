// The window procedures of the Win32 backend: what the operator does in a
// shell window (label presses, typing, clicks, ticks, close requests) goes
// to the shell; colours of labels and backgrounds come from the model's
// descriptions.
#include <windowsx.h>

#include "common/win32/win32_state.h"

namespace {

Win32WindowView* viewFromWindow(HWND window) {
  return reinterpret_cast<Win32WindowView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

const ControlDescription* descriptionOf(Win32WindowView* view, int index) {
  if (!view || !view->instance || index < 0 ||
      static_cast<size_t>(index) >= view->instance->controls.size())
    return nullptr;
  return view->instance->controls[static_cast<size_t>(index)].description;
}

void command(Win32WindowView* view, HWND control, int code) {
  const int index = controlIndexOf(control);
  const ControlDescription* description = descriptionOf(view, index);
  if (!description) return;
  ControlState& state = view->instance->controls[static_cast<size_t>(index)];
  switch (description->kind) {
    case ControlKind::EditBox:
      if (code == EN_CHANGE && !shellViews().mirroring) takeTypedText(*view, static_cast<size_t>(index));
      break;
    case ControlKind::Button:
      if (code == BN_CLICKED) dispatchFromView(view, description->clicked);
      break;
    case ControlKind::CheckBox:
      // A plain check box: the mark changes only as the shell sets it.
      if (code == BN_CLICKED) checkBoxClicked(*view, static_cast<size_t>(index), !state.checked);
      break;
    default:
      break;
  }
}

// Notifications of an owner-data check-list box: what to show, and a tick
// by mouse on the check mark or by the space bar.
LRESULT notify(Win32WindowView* view, NMHDR* header) {
  const int index = controlIndexOf(header->hwndFrom);
  const ControlDescription* description = descriptionOf(view, index);
  if (!description || description->kind != ControlKind::CheckListBox) return 0;
  const size_t control = static_cast<size_t>(index);
  switch (header->code) {
    case LVN_GETDISPINFOW:
      describeListItem(*view, control, *reinterpret_cast<NMLVDISPINFOW*>(header));
      return 0;
    case NM_CLICK:
    case NM_DBLCLK: {
      LVHITTESTINFO hit{};
      const DWORD position = GetMessagePos();
      hit.pt = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
      ScreenToClient(header->hwndFrom, &hit.pt);
      if (ListView_SubItemHitTest(header->hwndFrom, &hit) >= 0 && (hit.flags & LVHT_ONITEMSTATEICON))
        toggleListItem(*view, control, hit.iItem);
      return 0;
    }
    case LVN_KEYDOWN:
      if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_SPACE) {
        const int item = ListView_GetNextItem(header->hwndFrom, -1, LVNI_FOCUSED);
        if (item >= 0) toggleListItem(*view, control, item);
      }
      return 0;
    default:
      return 0;
  }
}

// Edit boxes in black on white, read-only ones too (the system would
// give those its dialog colour).
LRESULT editColours(HDC dc) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

// Labels in their text colour on their background; read-only edit boxes
// ask here too.
LRESULT staticColours(Win32WindowView* view, HDC dc, HWND control, HWND window) {
  const int index = controlIndexOf(control);
  const ControlDescription* description = descriptionOf(view, index);
  if (description && description->kind == ControlKind::EditBox) return editColours(dc);
  if (!description || description->kind != ControlKind::Label)
    return DefWindowProcW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  if (description->textColour)
    SetTextColor(dc, RGB(description->textColour->red, description->textColour->green,
                         description->textColour->blue));
  HBRUSH brush = view->backgrounds[static_cast<size_t>(index)];
  if (!brush) brush = view->background;
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  LOGBRUSH fill;
  GetObjectW(brush, sizeof fill, &fill);
  SetBkColor(dc, fill.lbColor);
  return reinterpret_cast<LRESULT>(brush);
}

}  // namespace

LRESULT CALLBACK shellWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32WindowView* view = viewFromWindow(window);
  switch (message) {
    case WM_COMMAND:
      if (view && lParam) command(view, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return view ? notify(view, reinterpret_cast<NMHDR*>(lParam)) : 0;
    case WM_CTLCOLORSTATIC:
      if (view)
        return staticColours(view, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                             window);
      break;
    case WM_CTLCOLOREDIT:
      return editColours(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
      if (view && view->background) {
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, view->background);
        return 1;
      }
      break;
    case WM_CLOSE:
      closeRequested(view);
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another scale: the place Windows suggests,
      // and everything laid out again at the new DPI.
      if (view && view->instance)
        layOutWindow(*view, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_MOUSEACTIVATE:
      // A window that takes no input now does not come to the front.
      if (view && view->instance && !takesInput(*view->instance)) return MA_NOACTIVATEANDEAT;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A label acts when the left button goes down on it, not on the release.
LRESULT CALLBACK labelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                           DWORD_PTR data) {
  if (message == WM_LBUTTONDOWN) {
    auto* view = reinterpret_cast<Win32WindowView*>(data);
    const ControlDescription* description = descriptionOf(view, static_cast<int>(id));
    if (description) dispatchFromView(view, description->leftButtonPressed);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(label, labelProc, id);
  return DefSubclassProc(label, message, wParam, lParam);
}
