// The Qt backend's hooks into the shell: windows made, shown and raised;
// modal waits as nested event loops; the native steps the shell's views
// ask for (a turn or a refresh posted, a window hidden or deleted, the
// loops woken at the program's end).
#include <QEventLoop>
#include <QTimer>

#include "common/qt/qt_checklist_model.h"
#include "common/qt/qt_state.h"
#include "common/shell/program_copy.h"

namespace {

void deleteView(ShellView* shellView) {
  QtWindowView& view = qtView(*shellView);
  delete view.window;
  delete &view;
}

// A turn of the event loop; a modal wait whose condition now holds ends.
void turn() {
  if (!viewTurn()) return;
  QtShell& shell = qtShell();
  if (!shell.loops.empty() && (*shell.loops.back().second)()) shell.loops.back().first->quit();
}

void postTurn() { QTimer::singleShot(0, turn); }
void postRefresh() { QTimer::singleShot(0, [] { refreshViews(); }); }

void windowCreated(WindowInstance& instance) { buildWindow(instance); }

void windowShown(WindowInstance& instance) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  showCentred(*view);
}

void windowRaised(WindowInstance& instance) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  if (view->window->isMinimized()) view->window->showNormal();
  restack(view->window);
}

void hide(ShellView& shellView) {
  QtWindowView& view = qtView(shellView);
  for (ChecklistModel* list : view.lists)
    if (list) list->detach();
  view.window->hide();
  // The window below gets the keyboard back (as it had it before a modal
  // window took it), unless a message box still stands above it.
  restack();
}

void paintNow(ShellView& shellView) {
  QWidget* window = qtView(shellView).window;
  if (window->isVisible()) window->repaint();
}

void waitUntil(const std::function<bool()>& done, const std::string&) { qtWait(done); }

void wakeLoops() {
  QtShell& shell = qtShell();
  for (auto& waiting : shell.loops) waiting.first->quit();
  if (shell.topLoop) shell.topLoop->quit();
}

}  // namespace

QtShell& qtShell() {
  static QtShell shell;
  return shell;
}

void qtWait(const std::function<bool()>& done) {
  QtShell& shell = qtShell();
  while (!shellViews().ending && !done()) {
    QEventLoop loop;
    shell.loops.emplace_back(&loop, &done);
    loop.exec();
    shell.loops.pop_back();
  }
  postViewTurn();
  if (shellViews().ending) throw ProgramEnded{shellViews().exitCode};
}

ViewBackend qtViewBackend() {
  return {.controls = qtControlSteps(), .windowCreated = windowCreated, .windowShown = windowShown,
          .windowRaised = windowRaised, .waitUntil = waitUntil, .showMessage = showQtMessage,
          .postRefresh = postRefresh, .postTurn = postTurn, .paintNow = paintNow, .hide = hide,
          .destroy = deleteView, .wakeLoops = wakeLoops,
          .claimProgramDirectory = claimProgramDirectoryQt, .callFirstCopy = callFirstCopy};
}
