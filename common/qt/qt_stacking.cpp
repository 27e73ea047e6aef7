// Stacking, keyboard focus and placement of the Qt backend's top-level
// windows. A message box or modal window stays above the windows it
// blocks, and the keyboard goes back to the window below when it closes,
// with or without a window manager (without one nothing else would raise
// or focus a window). A window is centred by its outer frame; the frame
// of a framed window is known only once the window manager has taken it,
// so it is centred again then.
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "common/qt/qt_state.h"
#include "common/qt/qt_widgets.h"

namespace {

// How long a framed window waits for the window manager to frame it: a
// few frames' time with one, the whole of it without one (nothing then
// moves).
constexpr int frameChecks = 40;
constexpr int frameCheckMs = 5;

// Platforms without a window stack (offscreen) only warn about raise().
void raiseOnScreen(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
}

QWidget* windowOf(WindowInstance* instance) {
  QtWindowView* view = instance ? viewOf(*instance) : nullptr;
  return view ? view->window : nullptr;
}

}  // namespace

QWidget* restack(QWidget* front) {
  QWidget* top = front ? front : windowOf(frontWindow(true));
  if (top) raiseOnScreen(top);
  // The order the shell gives: the modal windows, then the message boxes,
  // each above every window below it.
  for (WindowInstance* modal : shownModalWindows()) {
    QWidget* window = windowOf(modal);
    if (window && window != top) {
      raiseOnScreen(window);
      top = window;
    }
  }
  for (QWidget* box : qtShell().messageBoxes)
    if (box && box->isVisible()) {
      raiseOnScreen(box);
      top = box;
    }
  if (top) top->activateWindow();
  return top;
}

namespace {

// The frame around a top-level widget as the window system knows it now
// (QWidget's own copy may lag behind until the next move or resize).
QMargins frameMargins(QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

QSize frameSize(QWidget* window) { return window->size().grownBy(frameMargins(window)); }

void centreWhenFramed(const QPointer<QWidget>& window, int checksLeft) {
  if (!window || !window->isVisible()) return;
  if (frameSize(window) != window->size()) {
    centreOnScreen(window);
    return;
  }
  if (checksLeft > 0)
    QTimer::singleShot(frameCheckMs, window, [window, checksLeft] { centreWhenFramed(window, checksLeft - 1); });
}

}  // namespace

void showCentredByFrame(QWidget* window, bool framed) {
  centreOnScreen(window);
  window->show();
  if (framed) centreWhenFramed(window, frameChecks);
}

void centreOnScreen(QWidget* window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QMargins frame = frameMargins(window);
  const QSize outer = window->size().grownBy(frame);
  // The client area goes inside the centred frame (no frame yet, or none
  // at all: the client area is centred).
  const QPoint client(screen.x() + (screen.width() - outer.width()) / 2 + frame.left(),
                      screen.y() + (screen.height() - outer.height()) / 2 + frame.top());
  window->setGeometry(QRect(client, window->size()));
}
