// ShellWindow, ShellLabel and EscToClose: close requests, Esc and the
// label press reach the shell, never a handler of the closing window.
#include "common/qt/qt_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

ShellWindow::ShellWindow(QtWindowView* view, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), view_(view) {}

// Ignoring the event keeps Qt from hiding the window by itself; whether and when it closes is left
// to the shell.
void ShellWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  closeRequested(view_);
}

void ShellWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeRequested(view_);
    return;
  }
  QWidget::keyPressEvent(event);
}

ShellLabel::ShellLabel(QtWindowView* view, Handler pressed, QWidget* parent)
    : QLabel(parent), view_(view), pressed_(pressed) {}

// Acts on the press, without waiting for the release. Other buttons keep QLabel's own handling.
void ShellLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  event->accept();
  dispatchFromView(view_, pressed_);
}

EscToClose::EscToClose(QtWindowView* view, QObject* parent) : QObject(parent), view_(view) {}

// The type is tested first, since the cast to QKeyEvent is valid for key events alone. Returning
// true ends the delivery, so neither the control nor its parent sees the Esc.
bool EscToClose::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
    return QObject::eventFilter(watched, event);
  closeRequested(view_);
  return true;
}
