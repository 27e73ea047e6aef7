// In-process runs of a program on the Win32 backend for tests, and the
// windows that show a control. Actions queued with runWhenIdle, and the
// time limit of a run, go through a message-only window of their own.
#include <vector>

#include "common/win32/shell_win32_testing.h"
#include "common/win32/win32_state.h"

namespace {

// Runs a whole program inside the calling process and hands back its exit code, with a hook to act
// on its windows while it runs. runProgramWithWin32ForTest starts the program, queues whenShown,
// arms the timer and then waits in finishWin32Program. The queue in testLoop() is shared:
// runWhenIdle fills it and posts a message, and testWindowProc empties it. It has no lock, so
// everything here belongs on one thread.
constexpr UINT kIdleMessage = WM_APP + 1;  // run the queued actions
constexpr UINT_PTR kTimeLimit = 1;

struct TestLoop {
  HWND window = nullptr;
  std::vector<std::function<void()>> idle;  // runWhenIdle actions
};

TestLoop& testLoop() {
  static TestLoop loop;
  return loop;
}

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kIdleMessage) return DefWindowProcW(window, message, wParam, lParam);
  std::vector<std::function<void()>> actions;
  // Swapped out first, because an action may itself call runWhenIdle and grow the queue during the
  // loop. Two queued actions post two messages: the first runs both, the second finds nothing.
  actions.swap(testLoop().idle);
  for (auto& action : actions) runCatchingEnd(action);
  return 0;
}

HWND testWindow() {
  TestLoop& loop = testLoop();
  if (loop.window) return loop.window;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = testWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ShellTestLoop";
  RegisterClassW(&windowClass);
  loop.window = CreateWindowExW(0, L"ShellTestLoop", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  return loop.window;
}

void CALLBACK timedOut(HWND, UINT, UINT_PTR, DWORD) {
  // The timer repeats until killed, so a run already ending is left alone.
  if (!shellViews().ending) endRun(-1);
}

}  // namespace

int runProgramWithWin32ForTest(const std::string& programDir, const ProgramDescription& program,
                               const std::function<void()>& whenShown, int timeoutMs) {
  std::vector<char> previous(MAX_PATH * 4);
  GetCurrentDirectoryA(static_cast<DWORD>(previous.size()), previous.data());
  SetCurrentDirectoryA(programDir.c_str());
  const HWND window = testWindow();
  testLoop().idle.clear();
  UINT_PTR timer = 0;
  if (startWin32Program(program)) {
    if (whenShown) runWhenIdle(whenShown);
    // Zero or a negative timeoutMs sets no limit.
    if (timeoutMs > 0) timer = SetTimer(window, kTimeLimit, static_cast<UINT>(timeoutMs), timedOut);
  }
  const int exitCode = finishWin32Program();
  if (timer) KillTimer(window, timer);
  // Actions of the run that ended must not reach the next one.
  testLoop().idle.clear();
  // Clearing the queue leaves posted idle messages, and perhaps a timer message, behind; they are
  // removed undispatched.
  MSG stale;
  while (PeekMessageW(&stale, window, 0, 0, PM_REMOVE)) {
  }
  SetCurrentDirectoryA(previous.data());
  return exitCode;
}

void runWhenIdle(std::function<void()> action) {
  testLoop().idle.push_back(std::move(action));
  PostMessageW(testWindow(), kIdleMessage, 0, 0);
}

HWND win32WindowOf(Control control) {
  WindowInstance* instance = control.window ? findInstance(*control.window) : nullptr;
  Win32WindowView* view = instance ? viewOf(*instance) : nullptr;
  if (!view) return nullptr;
  refreshViews();
  // Both control lists share one index. The first control of that name wins, and its entry is null
  // if no window was made for it.
  for (size_t i = 0; i < instance->controls.size(); ++i)
    if (std::string_view(instance->controls[i].description->name) == control.name)
      return view->controls[i];
  return nullptr;
}

HWND win32WindowOf(const WindowDescription& window) {
  WindowInstance* instance = findInstance(window);
  Win32WindowView* view = instance ? viewOf(*instance) : nullptr;
  return view ? view->window : nullptr;
}
