// In-process Qt runs for tests, and the widgets behind controls.
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <cstdlib>

#include "common/qt/qt_program.h"
#include "common/qt/qt_state.h"
#include "common/qt/shell_qt_testing.h"

// Can be called before every run, since an existing application is kept. The platform must be in
// the environment before QApplication is constructed, and argc and argv are static because
// QApplication refers to them for as long as it lives.
void ensureQtApplication() {
  if (QApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "shell-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  configureQtApplication();
}

// Gives the program's exit code, or -1 when the directory can not be entered, the former one can
// not be restored, or the timeout ended the run.
int runProgramWithQtForTest(const std::string& programDir, const ProgramDescription& program,
                            const std::function<void()>& whenShown, int timeoutMs) {
  ensureQtApplication();
  char previous[PATH_MAX];
  if (!getcwd(previous, sizeof previous) || chdir(programDir.c_str()) != 0) return -1;
  // Timers of this run only: they go with it, so none fires in a later run.
  QTimer shown, timeout;
  shown.setSingleShot(true);
  timeout.setSingleShot(true);
  // The timers start after start-up has returned, so time spent in start-up does not count towards
  // the timeout. With a program that has already ended neither is started, but finishQtProgram
  // still runs to clean up.
  if (startQtProgram(program)) {
    if (whenShown) {
      QObject::connect(&shown, &QTimer::timeout, whenShown);
      shown.start(0);
    }
    if (timeoutMs > 0) {
      QObject::connect(&timeout, &QTimer::timeout, [] {
        if (shellRun().loopStarted && !shellViews().ending) endRun(-1);
      });
      timeout.start(timeoutMs);
    }
  }
  const int exitCode = finishQtProgram();
  return chdir(previous) == 0 ? exitCode : -1;
}

QWidget* qtWidgetOf(Control control) {
  ControlState* state = findControl(control);
  if (!state) return nullptr;
  QtWindowView* view = viewOf(*state->owner);
  if (!view) return nullptr;
  refreshViews();
  // `state` points into its owner's controls, so the pointer difference is the control's index:
  // the third control gives 2. The result is nullptr for a kind that has no widget.
  return view->controls[static_cast<size_t>(state - state->owner->controls.data())];
}

QWidget* qtWidgetOf(const WindowDescription& window) {
  WindowInstance* instance = findInstance(window);
  QtWindowView* view = instance ? viewOf(*instance) : nullptr;
  return view ? view->window : nullptr;
}
