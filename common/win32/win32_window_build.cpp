// Builds the windows of a window instance from its description: window
// styles, sizes, colours, fonts, and one control window per visible kind
// of control, each with its index as its control id.
#include <algorithm>

#include "common/text/gbk_wide.h"
#include "common/win32/win32_state.h"

namespace {

constexpr wchar_t kWindowClass[] = L"ShellWindow";
// Control ids are the control's index plus this, so 0 is never one.
constexpr int kFirstControlId = 100;

COLORREF colour(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

std::wstring wideName(const char* utf8) {
  const std::string text = utf8 ? utf8 : "";
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

DWORD windowStyle(const WindowDescription& window) {
  if (window.border == Border::None) return WS_POPUP | WS_CLIPCHILDREN;
  // Without a system menu a frame shows no close box.
  return WS_CAPTION | WS_CLIPCHILDREN;
}

// An owned (modal) window has no taskbar button.
DWORD windowExStyle(bool owned) { return owned ? 0 : WS_EX_APPWINDOW; }

// The window a new modal window stands over: the one in front.
HWND ownerForModal() {
  ShellView* below = frontView(true);
  return below ? win32View(*below).window : nullptr;
}

// A multi-line box keeps its text this far from each edge, as the Linux
// program's text boxes do.
constexpr int kTextMargin = 4;

// Keeps the text of a multi-line edit box `margin` pixels inside it. The
// box resets this when its font or its size changes.
void setTextMargin(HWND box, int margin) {
  // No margins of the font's own on top.
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  RECT area;
  GetClientRect(box, &area);
  InflateRect(&area, -margin, -margin);
  SendMessageW(box, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
}

DWORD labelStyle(const ControlDescription& control) {
  DWORD style = SS_NOTIFY | SS_NOPREFIX;
  style |= control.horizontal == Align::Near ? SS_LEFT : SS_CENTER;
  // A static control centres one line vertically only.
  if (control.vertical == Align::Centre) style |= SS_CENTERIMAGE;
  return style;
}

HWND makeControl(Win32WindowView& view, size_t index) {
  const ControlDescription& control = *view.instance->controls[index].description;
  const HWND parent = view.window;
  const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index));
  const HINSTANCE module = win32Shell().module;
  const int x = control.left, y = control.top, w = control.width, h = control.height;
  DWORD style = WS_CHILD | WS_VISIBLE;
  HWND made = nullptr;
  switch (control.kind) {
    case ControlKind::Label:
      made = CreateWindowExW(0, L"STATIC", L"", style | labelStyle(control), x, y, w, h, parent,
                             id, module, nullptr);
      SetWindowSubclass(made, labelProc, index, reinterpret_cast<DWORD_PTR>(&view));
      if (control.background) view.backgrounds[index] = CreateSolidBrush(colour(*control.background));
      break;
    case ControlKind::EditBox:
      style |= control.multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) : ES_AUTOHSCROLL;
      if (control.readOnly) style |= ES_READONLY;
      if (!control.readOnly) style |= WS_TABSTOP;
      made = CreateWindowExW(control.sunkenFrame ? WS_EX_CLIENTEDGE : 0, L"EDIT", L"", style, x, y,
                             w, h, parent, id, module, nullptr);
      // No length limit.
      SendMessageW(made, EM_SETLIMITTEXT, 0, 0);
      break;
    case ControlKind::Button:
      made = CreateWindowExW(0, L"BUTTON", L"", style | WS_TABSTOP | BS_PUSHBUTTON, x, y, w, h,
                             parent, id, module, nullptr);
      break;
    case ControlKind::CheckBox:
      made = CreateWindowExW(0, L"BUTTON", L"", style | WS_TABSTOP | BS_CHECKBOX, x, y, w, h,
                             parent, id, module, nullptr);
      break;
    case ControlKind::CheckListBox: {
      // An owner-data list: it holds only the count and asks for what it
      // shows, so a refill of any size is one call.
      style |= WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER |
               LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      made = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", style, x, y, w, h, parent, id,
                             module, nullptr);
      ListView_SetExtendedListViewStyle(made, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
      ListView_SetCallbackMask(made, LVIS_STATEIMAGEMASK);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      column.cx = 16;  // the list's width once it is placed
      ListView_InsertColumn(made, 0, &column);
      break;
    }
  }
  return made;
}

// The 14-pixel title font at `dpi`, in the GB2312 character set so the
// system picks a simplified Chinese face on every locale.
HFONT makeTitleFont(int dpi) {
  LOGFONTW font{};
  font.lfHeight = -scaled(14, dpi);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpyW(font.lfFaceName, L"\x5B8B\x4F53");  // 宋体 (SimSun)
  return CreateFontIndirectW(&font);
}

// The default GUI font at `dpi` in the GB2312 character set: its face and
// size, but the font mapper takes a face with simplified Chinese glyphs
// where the default one has none (a Windows whose locale is not Chinese,
// wine). The stock font is made for the system's DPI: its height at 96
// DPI (8 points: 11 pixels) is scaled to `dpi`.
HFONT makeGuiFont(int dpi) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfHeight = scaled(unscaled(font.lfHeight, systemDpi()), dpi);
  font.lfCharSet = GB2312_CHARSET;
  return CreateFontIndirectW(&font);
}

void setFonts(Win32WindowView& view, int dpi) {
  view.titleFont = makeTitleFont(dpi);
  view.guiFont = makeGuiFont(dpi);
}

// Gives the window its described size at `dpi` (a borderless window is
// all client area; a framed one has the described outer size), at
// `frame` when given.
void sizeWindow(Win32WindowView& view, int dpi, const RECT* frame) {
  const WindowDescription& description = *view.instance->description;
  ClientArea outer = clientArea(description, ClientArea{});
  if (description.border != Border::None) outer = ClientArea{description.width, description.height};
  const int width = scaled(outer.width, dpi), height = scaled(outer.height, dpi);
  if (frame)
    SetWindowPos(view.window, nullptr, frame->left, frame->top, frame->right - frame->left,
                 frame->bottom - frame->top, SWP_NOZORDER | SWP_NOACTIVATE);
  else
    SetWindowPos(view.window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places control `index` at its described place and size at `dpi`, in its
// font.
void placeControl(Win32WindowView& view, size_t index, int dpi) {
  const HWND made = view.controls[index];
  if (!made) return;
  const ControlDescription& control = *view.instance->controls[index].description;
  SetWindowPos(made, nullptr, scaled(control.left, dpi), scaled(control.top, dpi),
               scaled(control.width, dpi), scaled(control.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  const HFONT font = control.fontHeight > 0 ? view.titleFont : view.guiFont;
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (control.kind == ControlKind::EditBox && control.multiLine)
    setTextMargin(made, scaled(kTextMargin, dpi));
  if (control.kind == ControlKind::CheckListBox) {
    RECT client;
    GetClientRect(made, &client);
    const int scrollBar = MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, systemDpi());
    ListView_SetColumnWidth(made, 0, std::max<LONG>(client.right - scrollBar, 16));
  }
}

}  // namespace

void setUpWin32Classes() {
  Win32Shell& shell = win32Shell();
  if (shell.messages) return;
  shell.module = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = shellWindowProc;
  windowClass.hInstance = shell.module;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassW(&windowClass);
  setUpMessageWindow(shell.module);
}

Win32WindowView* buildWindow(WindowInstance& instance) {
  const WindowDescription& description = *instance.description;
  auto* view = new Win32WindowView;
  if (description.background) view->background = CreateSolidBrush(colour(*description.background));
  const size_t count = instance.controls.size();
  view->backgrounds.assign(count, nullptr);
  view->controls.assign(count, nullptr);

  const HWND owner = instance.modal ? ownerForModal() : nullptr;
  view->window = CreateWindowExW(windowExStyle(owner != nullptr), kWindowClass,
                                 wideName(description.caption).c_str(), windowStyle(description),
                                 0, 0, 0, 0, owner, nullptr, win32Shell().module, nullptr);
  SetWindowLongPtrW(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  addView(*view, instance);
  const int dpi = dpiOfWindow(view->window);
  sizeWindow(*view, dpi, nullptr);
  // Which controls fit is decided in the described pixels.
  RECT area;
  GetClientRect(view->window, &area);
  const ClientArea client{unscaled(area.right, dpi), unscaled(area.bottom, dpi)};
  for (size_t i = 0; i < count; ++i) {
    const ControlDescription& control = *instance.controls[i].description;
    if (outsideClientArea(control, client)) continue;
    view->controls[i] = makeControl(*view, i);
    if (view->controls[i]) mirrorControl(*view, i);
  }
  layOutWindow(*view, dpi, nullptr);
  return view;
}

void layOutWindow(Win32WindowView& view, int dpi, const RECT* frame) {
  const HFONT oldTitle = view.titleFont, oldGui = view.guiFont;
  view.titleFont = view.guiFont = nullptr;
  view.dpi = dpi;
  setFonts(view, dpi);
  sizeWindow(view, dpi, frame);
  for (size_t i = 0; i < view.controls.size(); ++i) placeControl(view, i, dpi);
  // The controls hold the new fonts now.
  if (oldTitle) DeleteObject(oldTitle);
  if (oldGui) DeleteObject(oldGui);
}

void showCentred(Win32WindowView& view) {
  RECT frame;
  GetWindowRect(view.window, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(view.window, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  refreshViews();
  ShowWindow(view.window, SW_SHOW);
  SetForegroundWindow(view.window);
  const std::optional<size_t> box = keyboardOnOpen(view);
  SetFocus(box ? view.controls[*box] : view.window);
  UpdateWindow(view.window);
}

int controlIndexOf(HWND control) { return GetDlgCtrlID(control) - kFirstControlId; }
