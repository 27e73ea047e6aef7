// Windows drawn into PNG files as they appear: the screenshot programs
// watch the application's show events for the shell's windows and message
// boxes, save each with QWidget::grab, press the one label they were asked
// to, and end the program once the last picture is written.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/qt/qt_state.h"
#include "common/qt/shell_qt.h"
#include "common/qt/shell_qt_screenshots.h"

namespace {

struct Screenshots {
  QString name;       // the file names' prefix: the tool's name
  QString dir;        // where the files go
  std::string press;  // a start-window label to press; empty: none
  bool pressed = false;
};

Screenshots& screenshots() {
  static Screenshots settings;
  return settings;
}

void save(QWidget& widget, const QString& what) {
  const Screenshots& settings = screenshots();
  widget.grab().save(QDir(settings.dir).filePath(settings.name + "-" + what + ".png"));
}

// Presses the configured label in `view`, once; false when there is
// nothing (more) to press.
bool pressConfiguredLabel(QtWindowView& view) {
  Screenshots& settings = screenshots();
  if (settings.press.empty() || settings.pressed || !view.instance) return false;
  settings.pressed = true;
  for (const ControlState& control : view.instance->controls) {
    if (std::strcmp(control.description->name, settings.press.c_str()) != 0) continue;
    dispatchFromView(&view, control.description->leftButtonPressed);
    return true;
  }
  return false;
}

void endAfterScreenshots() {
  if (shellViews().ending) return;
  runExitRoutineOnce();
  endRun(0);
}

void saveWindow(QtWindowView& view) {
  if (!view.instance) return;
  refreshViews();
  save(*view.window, QString::fromLatin1(view.instance->modal ? "picker" : "main"));
  if (!pressConfiguredLabel(view)) endAfterScreenshots();
}

// A window is drawn a moment after it is shown, once it has painted.
void windowShown(QtWindowView& view) {
  const uint64_t serial = view.serial;
  QTimer::singleShot(50, [serial] {
    for (ShellView* shown : shellViews().views)
      if (shown->serial == serial) saveWindow(qtView(*shown));
  });
}

void messageShown(QWidget& box) {
  QPointer<QWidget> shown(&box);
  QTimer::singleShot(50, [shown] {
    if (!shown) return;
    save(*shown, QStringLiteral("message"));
    if (auto* message = qobject_cast<QMessageBox*>(shown.data())) message->accept();
    // A box that the pressed label opened is the last thing to draw.
    if (screenshots().pressed) endAfterScreenshots();
  });
}

// Sees each top-level widget as the program shows it (not when the window
// system maps it again): a message box, or the window of a shell view.
class ShownWatcher : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() != QEvent::Show || event->spontaneous() || !widget || !widget->isWindow())
      return false;
    if (qobject_cast<QMessageBox*>(widget)) {
      messageShown(*widget);
      return false;
    }
    for (ShellView* view : shellViews().views)
      if (qtView(*view).window == widget) windowShown(qtView(*view));
    return false;
  }
};

// The watcher of a screenshot program's application, installed as the
// application is made.
void watchShownWindows() {
  static ShownWatcher watcher;
  QCoreApplication::instance()->installEventFilter(&watcher);
}
Q_COREAPP_STARTUP_FUNCTION(watchShownWindows)

int runProgramForScreenshots(int argc, char** argv, const char* name,
                             const ProgramDescription& program, const char* dir,
                             const char* pressLabel) {
  Screenshots& settings = screenshots();
  settings = Screenshots{};
  settings.name = QString::fromUtf8(name);
  settings.dir = QString::fromLocal8Bit(dir);
  settings.press = pressLabel ? pressLabel : "";
  return runProgramWithQt(argc, argv, program);
}

}  // namespace

int screenshotProgramMain(int argc, char** argv, const char* name,
                          const ProgramDescription& program) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [LABEL]\n", argv[0]);
    return 2;
  }
  const char* dir = argv[1];
  const char* label = argc > 2 ? argv[2] : "";
  int qtArgc = 1;
  return runProgramForScreenshots(qtArgc, argv, name, program, dir, label);
}
