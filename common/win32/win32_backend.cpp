// The Win32 backend's hooks into the shell: windows made, shown and
// raised; modal waits as nested message loops; the native steps the
// shell's views ask for (a turn or a refresh posted to the message-only
// window, a window hidden or destroyed, the loop woken at the end).
#include "common/shell/program_copy.h"
#include "common/win32/win32_state.h"

namespace {

// The window goes first, while the view, brushes and fonts its messages may still use exist. The
// view owns these GDI objects and is itself freed here, so no reference to it may be used
// afterwards.
void destroyView(ShellView* shellView) {
  Win32WindowView& view = win32View(*shellView);
  if (view.window) DestroyWindow(view.window);
  for (HBRUSH brush : view.backgrounds)
    if (brush) DeleteObject(brush);
  if (view.background) DeleteObject(view.background);
  if (view.titleFont) DeleteObject(view.titleFont);
  if (view.guiFont) DeleteObject(view.guiFont);
  delete &view;
}

// Both calls only queue a message and return at once; viewTurn or refreshViews runs when some loop
// on this thread dispatches it, including the one inside MessageBoxW.
void postTurn() { PostMessageW(win32Shell().messages, kTurnMessage, 0, 0); }
void postRefresh() { PostMessageW(win32Shell().messages, kRefreshMessage, 0, 0); }

void windowCreated(WindowInstance& instance) {
  buildWindow(instance);
  updateEnabledWindows();
}

void windowShown(WindowInstance& instance) {
  if (Win32WindowView* view = viewOf(instance)) showCentred(*view);
}

void windowRaised(WindowInstance& instance) {
  Win32WindowView* view = viewOf(instance);
  if (!view) return;
  // SetForegroundWindow alone would leave a minimised window minimised.
  if (IsIconic(view->window)) ShowWindow(view->window, SW_RESTORE);
  SetForegroundWindow(view->window);
}

void hide(ShellView& shellView) {
  // The owner is enabled before the window goes, so the system gives it
  // the activation back (also without a window manager).
  if (shellRun().messageBoxesOpen == 0)
    for (ShellView* other : shellViews().views)
      if (other->instance && !other->instance->pendingDestruction)
        EnableWindow(win32View(*other).window, TRUE);
  ShowWindow(win32View(shellView).window, SW_HIDE);
  // The window below gets the keyboard back, unless a message box stands
  // above it: the box keeps it (the last picker goes while the completion
  // message is shown, inside that message's wait).
  if (shellRun().messageBoxesOpen > 0) return;
  if (ShellView* below = frontView(true)) SetForegroundWindow(win32View(*below).window);
}

// UpdateWindow sends WM_PAINT straight to the window procedure, so pending changes appear even
// while a handler keeps the message loop from running.
void paintNow(ShellView& shellView) {
  const HWND window = win32View(shellView).window;
  if (IsWindowVisible(window)) UpdateWindow(window);
}

void waitUntil(const std::function<bool()>& done, const std::string&) { win32Wait(done); }

// Wakes the loop that waits in GetMessage.
void wakeLoops() { PostMessageW(win32Shell().messages, WM_NULL, 0, 0); }

LRESULT CALLBACK messageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTurnMessage: viewTurn(); return 0;
    case kRefreshMessage: refreshViews(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

Win32Shell& win32Shell() {
  static Win32Shell shell;
  return shell;
}

Win32WindowView* viewOfWindow(HWND window) {
  // Keyboard messages name the focused child, such as an edit box, so the handle is first raised
  // to its top-level window.
  const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  for (ShellView* view : shellViews().views)
    if (win32View(*view).window == root) return &win32View(*view);
  return nullptr;
}

bool pumpOneMessage() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; both end the loop.
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  // Esc is caught before dispatch, so a focused control in a shell window never sees it. In any
  // other window it is delivered as usual.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    Win32WindowView* view = viewOfWindow(message.hwnd);
    if (view) {
      closeRequested(view);
      return true;
    }
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

// The condition is tested before each message, so one that already holds returns without blocking.
// While GetMessageW blocks, a change in the condition goes unnoticed until a message arrives,
// which is what wakeLoops provides. Waits can nest, and the exception unwinds the handlers between
// them.
void win32Wait(const std::function<bool()>& done) {
  ShellViews& shell = shellViews();
  while (!shell.ending && !done()) {
    if (!pumpOneMessage()) {
      endRun(shell.exitCode);
      break;
    }
  }
  postViewTurn();
  if (shell.ending) throw ProgramEnded{shell.exitCode};
}

void updateEnabledWindows() {
  // The state is worked out afresh from takesInput for each view, so repeated calls do no harm;
  // views without an instance keep their state.
  for (ShellView* view : shellViews().views)
    if (view->instance) EnableWindow(win32View(*view).window, takesInput(*view->instance));
}

void setUpMessageWindow(HINSTANCE module) {
  WNDCLASSW messagesClass{};
  messagesClass.lpfnWndProc = messageWindowProc;
  messagesClass.hInstance = module;
  messagesClass.lpszClassName = L"ShellMessages";
  RegisterClassW(&messagesClass);
  win32Shell().messages =
      CreateWindowExW(0, L"ShellMessages", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
}

ViewBackend win32ViewBackend() {
  return {.controls = win32ControlSteps(), .windowCreated = windowCreated,
          .windowShown = windowShown, .windowRaised = windowRaised, .waitUntil = waitUntil,
          .showMessage = showWin32Message, .postRefresh = postRefresh, .postTurn = postTurn,
          .paintNow = paintNow, .hide = hide, .destroy = destroyView, .wakeLoops = wakeLoops,
          .claimProgramDirectory = [](const char* tool) {
            return claimProgramDirectory(tool, CopyCalls::Answered).result;
          },
          .callFirstCopy = callFirstCopy};
}

void dropStaleMessages() {
  MSG stale;
  // The handle must exist by now: with a null one PeekMessageW would remove messages of every
  // window on the thread. startWin32Program therefore calls setUpWin32Classes first.
  while (PeekMessageW(&stale, win32Shell().messages, 0, 0, PM_REMOVE)) {
  }
}
