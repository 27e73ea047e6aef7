// Screenshots of every window as it appears after start-up, for a person
// to look at: SHELL_SCREENSHOT_DIR names the folder; each window shown is
// written there as <program>-main.png (the start window), <program>-picker.png
// (a window opened modally) or <program>-message.png (a message box), the
// same names for every program. After the start window the
// program ends, unless SHELL_SCREENSHOT_PRESS names a label of the start
// window: that label is pressed once and the program ends after the next
// window (or message box) has been written.
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstring>

#include "common/qt/qt_state.h"

namespace {

void save(QWidget& widget, const QString& name) {
  const QString file = QDir(QString::fromStdString(qtShell().screenshotDir))
                           .filePath(QCoreApplication::applicationName() + "-" + name + ".png");
  widget.grab().save(file);
}

// Presses the label named by SHELL_SCREENSHOT_PRESS in `view`, once; false
// when there is nothing (more) to press.
bool pressConfiguredLabel(QtWindowView& view) {
  QtShell& shell = qtShell();
  if (shell.screenshotPress.empty() || shell.screenshotPressed || !view.instance) return false;
  shell.screenshotPressed = true;
  for (const ControlState& control : view.instance->controls) {
    if (std::strcmp(control.description->name, shell.screenshotPress.c_str()) != 0) continue;
    dispatchFromQt(&view, control.description->leftButtonPressed);
    return true;
  }
  return false;
}

void endAfterScreenshots() {
  if (qtShell().ending) return;
  runExitRoutineOnce();
  endRun(0);
}

}  // namespace

void screenshotShown(QtWindowView& view) {
  if (!view.instance) return;
  refreshWidgets();
  save(*view.window, QString::fromLatin1(view.instance->modal ? "picker" : "main"));
  if (!pressConfiguredLabel(view)) endAfterScreenshots();
}

void screenshotMessage(QWidget& box) {
  QPointer<QWidget> shown(&box);
  QTimer::singleShot(50, [shown] {
    if (!shown) return;
    save(*shown, QStringLiteral("message"));
    if (auto* message = qobject_cast<QMessageBox*>(shown.data())) message->accept();
    // A box that the pressed label opened is the last thing to draw.
    if (qtShell().screenshotPressed) endAfterScreenshots();
  });
}
