// The Qt backend's hooks into the shell: windows made, shown, raised and
// destroyed; modal waits as nested event loops; the turn that handles
// pending destructions and continuations; the program's end.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "common/qt/qt_checklist_model.h"
#include "common/qt/qt_state.h"

namespace {

void deleteView(QtWindowView* view) {
  delete view->window;
  delete view;
}

// Deletes the widgets of destroyed windows none of whose handlers runs.
void sweepGraveyard() {
  auto& graveyard = qtShell().graveyard;
  auto idle = std::stable_partition(graveyard.begin(), graveyard.end(),
                                    [](QtWindowView* view) { return view->busy > 0; });
  std::vector<QtWindowView*> done(idle, graveyard.end());
  graveyard.erase(idle, graveyard.end());
  for (QtWindowView* view : done) deleteView(view);
}

void turn() {
  QtShell& shell = qtShell();
  shell.turnPosted = false;
  if (shell.ending) return;
  runTurn();
  sweepGraveyard();
  if (!shell.loops.empty() && (*shell.loops.back().second)()) shell.loops.back().first->quit();
}

void windowCreated(WindowInstance& instance) { instance.view = buildWindow(instance); }

void windowShown(WindowInstance& instance) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  showCentred(*view);
  if (qtShownHooks().window) qtShownHooks().window(*view);
}

void windowRaised(WindowInstance& instance) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  if (view->window->isMinimized()) view->window->showNormal();
  restack(view->window);
}

void windowDestroyed(WindowInstance& instance) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  QtShell& shell = qtShell();
  shell.views.erase(std::remove(shell.views.begin(), shell.views.end(), view), shell.views.end());
  view->instance = nullptr;
  instance.view = nullptr;
  for (ChecklistModel* list : view->lists)
    if (list) list->detach();
  view->window->hide();
  shell.graveyard.push_back(view);
  // The window below gets the keyboard back (as it had it before a modal
  // window took it), unless a message box still stands above it.
  restack();
  postTurn();
}

void controlChanged(WindowInstance& instance, ControlState* control) {
  QtWindowView* view = viewOf(instance);
  if (!view) return;
  if (!control) {
    view->captionDirty = true;
    if (!qtShell().refreshPosted) {
      qtShell().refreshPosted = true;
      QTimer::singleShot(0, [] { refreshWidgets(); });
    }
    return;
  }
  const size_t index = static_cast<size_t>(control - instance.controls.data());
  if (view->controls[index] &&
      !outsideClientArea(*control->description, view->window->size()))
    markDirty(*view, index);
}

void waitUntil(const std::function<bool()>& done, const std::string&) { qtWait(done); }

void requestTurn() { postTurn(); }

void showProgressNow() {
  refreshWidgets();
  for (QtWindowView* view : qtShell().views)
    if (view->window->isVisible()) view->window->repaint();
}

void endLoop() {
  QtShell& shell = qtShell();
  shell.ending = true;
  shell.exitCode = shellRun().exitCode;
  for (auto& waiting : shell.loops) waiting.first->quit();
  if (shell.topLoop) shell.topLoop->quit();
}

}  // namespace

QtShell& qtShell() {
  static QtShell shell;
  return shell;
}

QtShownHooks& qtShownHooks() {
  static QtShownHooks hooks;
  return hooks;
}

QtWindowView* viewOf(const WindowInstance& instance) {
  return static_cast<QtWindowView*>(instance.view);
}

void dispatchFromQt(QtWindowView* view, Handler handler) {
  if (!handler || qtShell().ending || !view->instance || !takesInput(*view->instance)) return;
  ++view->busy;
  runCatchingEnd([handler] { deliver(handler); });
  --view->busy;
  postTurn();
}

void qtWait(const std::function<bool()>& done) {
  QtShell& shell = qtShell();
  while (!shell.ending && !done()) {
    QEventLoop loop;
    shell.loops.emplace_back(&loop, &done);
    loop.exec();
    shell.loops.pop_back();
  }
  postTurn();
  if (shell.ending) throw ProgramEnded{shell.exitCode};
}

void postTurn() {
  QtShell& shell = qtShell();
  if (shell.turnPosted) return;
  shell.turnPosted = true;
  QTimer::singleShot(0, turn);
}

void installQtBackend() {
  ShellBackend backend;
  backend.windowCreated = windowCreated;
  backend.windowShown = windowShown;
  backend.windowRaised = windowRaised;
  backend.windowDestroyed = windowDestroyed;
  backend.controlChanged = controlChanged;
  backend.waitUntil = waitUntil;
  backend.showMessage = showQtMessage;
  backend.requestTurn = requestTurn;
  backend.showProgress = showProgressNow;
  backend.endLoop = endLoop;
  setShellBackend(backend);
}

void dropAllViews() {
  QtShell& shell = qtShell();
  for (QtWindowView* view : shell.views) {
    if (view->instance) view->instance->view = nullptr;
    deleteView(view);
  }
  for (QtWindowView* view : shell.graveyard) deleteView(view);
  shell = QtShell{};
}
