// The Win32 backend's hooks into the shell: windows made, shown, raised
// and destroyed; modal waits as nested message loops; the turn that
// handles pending destructions and continuations; the program's end.
#include <algorithm>

#include "common/win32/win32_state.h"

namespace {

void destroyView(Win32WindowView* view) {
  if (view->window) DestroyWindow(view->window);
  for (HBRUSH brush : view->backgrounds)
    if (brush) DeleteObject(brush);
  if (view->background) DeleteObject(view->background);
  delete view;
}

// Destroys the windows of destroyed instances none of whose handlers runs.
void sweepGraveyard() {
  auto& graveyard = win32Shell().graveyard;
  auto idle = std::stable_partition(graveyard.begin(), graveyard.end(),
                                    [](Win32WindowView* view) { return view->busy > 0; });
  std::vector<Win32WindowView*> done(idle, graveyard.end());
  graveyard.erase(idle, graveyard.end());
  for (Win32WindowView* view : done) destroyView(view);
}

void turn() {
  Win32Shell& shell = win32Shell();
  shell.turnPosted = false;
  if (shell.ending) return;
  runTurn();
  sweepGraveyard();
}

void windowCreated(WindowInstance& instance) {
  instance.view = buildWindow(instance);
  updateEnabledWindows();
}

void windowShown(WindowInstance& instance) {
  if (Win32WindowView* view = viewOf(instance)) showCentred(*view);
}

void windowRaised(WindowInstance& instance) {
  Win32WindowView* view = viewOf(instance);
  if (!view) return;
  if (IsIconic(view->window)) ShowWindow(view->window, SW_RESTORE);
  SetForegroundWindow(view->window);
}

void windowDestroyed(WindowInstance& instance) {
  Win32WindowView* view = viewOf(instance);
  if (!view) return;
  Win32Shell& shell = win32Shell();
  shell.views.erase(std::remove(shell.views.begin(), shell.views.end(), view), shell.views.end());
  view->instance = nullptr;
  instance.view = nullptr;
  // The owner is enabled before the window goes, so the system gives it
  // the activation back (also without a window manager).
  if (shellRun().messageBoxesOpen == 0)
    for (Win32WindowView* other : shell.views)
      if (other->instance && !other->instance->pendingDestruction)
        EnableWindow(other->window, TRUE);
  ShowWindow(view->window, SW_HIDE);
  shell.graveyard.push_back(view);
  for (auto other = shell.views.rbegin(); other != shell.views.rend(); ++other)
    if ((*other)->instance && (*other)->instance->shown) {
      SetForegroundWindow((*other)->window);
      break;
    }
  postTurn();
}

void controlChanged(WindowInstance& instance, ControlState* control) {
  Win32WindowView* view = viewOf(instance);
  if (!view) return;
  if (!control) {
    view->captionDirty = true;
    if (!win32Shell().refreshPosted) {
      win32Shell().refreshPosted = true;
      PostMessageW(win32Shell().messages, kRefreshMessage, 0, 0);
    }
    return;
  }
  const size_t index = static_cast<size_t>(control - instance.controls.data());
  if (view->controls[index]) markDirty(*view, index);
}

void waitUntil(const std::function<bool()>& done, const std::string&) { win32Wait(done); }

void requestTurn() { postTurn(); }

void showProgressNow() {
  refreshWindows();
  for (Win32WindowView* view : win32Shell().views)
    if (IsWindowVisible(view->window)) UpdateWindow(view->window);
}

void endLoop() {
  Win32Shell& shell = win32Shell();
  shell.ending = true;
  shell.exitCode = shellRun().exitCode;
  // Wakes the loop that waits in GetMessage.
  PostMessageW(shell.messages, WM_NULL, 0, 0);
}

LRESULT CALLBACK messageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTurnMessage: turn(); return 0;
    case kRefreshMessage: refreshWindows(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

Win32Shell& win32Shell() {
  static Win32Shell shell;
  return shell;
}

Win32WindowView* viewOf(const WindowInstance& instance) {
  return static_cast<Win32WindowView*>(instance.view);
}

Win32WindowView* viewOfWindow(HWND window) {
  const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  for (Win32WindowView* view : win32Shell().views)
    if (view->window == root) return view;
  return nullptr;
}

void dispatchFromWin32(Win32WindowView* view, Handler handler) {
  if (!handler || win32Shell().ending || !view->instance || !takesInput(*view->instance)) return;
  ++view->busy;
  runCatchingEnd([handler] { deliver(handler); });
  --view->busy;
  postTurn();
}

void closeRequested(Win32WindowView* view) {
  if (!view || !view->instance || win32Shell().ending) return;
  if (!takesInput(*view->instance)) return;
  requestClose(*view->instance);
}

bool pumpOneMessage() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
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

void win32Wait(const std::function<bool()>& done) {
  Win32Shell& shell = win32Shell();
  while (!shell.ending && !done()) {
    if (!pumpOneMessage()) {
      endRun(shell.exitCode);
      break;
    }
  }
  postTurn();
  if (shell.ending) throw ProgramEnded{shell.exitCode};
}

void postTurn() {
  Win32Shell& shell = win32Shell();
  if (shell.turnPosted) return;
  shell.turnPosted = true;
  PostMessageW(shell.messages, kTurnMessage, 0, 0);
}

void updateEnabledWindows() {
  for (Win32WindowView* view : win32Shell().views)
    if (view->instance) EnableWindow(view->window, takesInput(*view->instance));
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

void installWin32Backend() {
  ShellBackend backend;
  backend.windowCreated = windowCreated;
  backend.windowShown = windowShown;
  backend.windowRaised = windowRaised;
  backend.windowDestroyed = windowDestroyed;
  backend.controlChanged = controlChanged;
  backend.waitUntil = waitUntil;
  backend.showMessage = showWin32Message;
  backend.requestTurn = requestTurn;
  backend.showProgress = showProgressNow;
  backend.endLoop = endLoop;
  setShellBackend(backend);
}

void dropAllViews() {
  Win32Shell& shell = win32Shell();
  for (Win32WindowView* view : shell.views) {
    if (view->instance) view->instance->view = nullptr;
    destroyView(view);
  }
  for (Win32WindowView* view : shell.graveyard) destroyView(view);
  shell.views.clear();
  shell.graveyard.clear();
  shell.dirty.clear();
  shell.refreshPosted = shell.turnPosted = shell.mirroring = shell.ending = false;
  shell.exitCode = 0;
  // Messages of the run that ended must not reach the next one.
  MSG stale;
  while (PeekMessageW(&stale, shell.messages, 0, 0, PM_REMOVE)) {
  }
}
