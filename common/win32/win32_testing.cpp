// In-process runs of a program on the Win32 backend for tests, and the
// windows that show a control.
#include <vector>

#include "common/win32/shell_win32_testing.h"
#include "common/win32/win32_state.h"

int runProgramWithWin32ForTest(const std::string& programDir, const ProgramDescription& program,
                               const std::function<void()>& whenShown, int timeoutMs) {
  std::vector<char> previous(MAX_PATH * 4);
  GetCurrentDirectoryA(static_cast<DWORD>(previous.size()), previous.data());
  SetCurrentDirectoryA(programDir.c_str());
  const int exitCode = runWin32Program(program, whenShown, timeoutMs);
  SetCurrentDirectoryA(previous.data());
  return exitCode;
}

void runWhenIdle(std::function<void()> action) {
  win32Shell().idle.push_back(std::move(action));
  PostMessageW(win32Shell().messages, kIdleMessage, 0, 0);
}

HWND win32WindowOf(Control control) {
  WindowInstance* instance = control.window ? findInstance(*control.window) : nullptr;
  Win32WindowView* view = instance ? viewOf(*instance) : nullptr;
  if (!view) return nullptr;
  refreshWindows();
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
