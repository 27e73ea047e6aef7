// In-process Qt runs for tests, and the widgets behind controls.
#include <unistd.h>

#include <QWidget>
#include <climits>

#include "common/qt/qt_state.h"
#include "common/qt/shell_qt_testing.h"

int runProgramWithQtForTest(const std::string& programDir, const ProgramDescription& program,
                            const std::function<void()>& whenShown, int timeoutMs) {
  ensureQtApplication();
  char previous[PATH_MAX];
  if (!getcwd(previous, sizeof previous) || chdir(programDir.c_str()) != 0) return -1;
  const int exitCode = runQtProgram(program, whenShown, timeoutMs);
  return chdir(previous) == 0 ? exitCode : -1;
}

QWidget* qtWidgetOf(Control control) {
  ControlState* state = findControl(control);
  if (!state) return nullptr;
  QtWindowView* view = viewOf(*state->owner);
  if (!view) return nullptr;
  refreshWidgets();
  return view->controls[static_cast<size_t>(state - state->owner->controls.data())];
}

QWidget* qtWidgetOf(const WindowDescription& window) {
  WindowInstance* instance = findInstance(window);
  QtWindowView* view = instance ? viewOf(*instance) : nullptr;
  return view ? view->window : nullptr;
}
