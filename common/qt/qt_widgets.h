// The widgets of the Qt backend that need behaviour of their own: the
// top-level window (close requests and Esc go to the shell) and the label
// that acts on the left button's press.
#pragma once

#include <QLabel>
#include <QWidget>

#include "common/qt/qt_state.h"

class ShellWindow : public QWidget {
 public:
  ShellWindow(QtWindowView* view, Qt::WindowFlags flags);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWindowView* view_;
};

class ShellLabel : public QLabel {
 public:
  ShellLabel(QtWindowView* view, Handler pressed, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QtWindowView* view_;
  Handler pressed_;
};

// Sends Esc pressed in any control of a window to that window as a close
// request, before the control can use or swallow it.
class EscToClose : public QObject {
 public:
  EscToClose(QtWindowView* view, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtWindowView* view_;
};
