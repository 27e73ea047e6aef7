// Program start and the event loop on the Qt backend: the application
// with its Chinese font and translation and a private runtime directory,
// the program directory as the current directory, the start window and the
// loop until the program ends.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>

#include "common/qt/qt_program.h"
#include "common/qt/qt_state.h"
#include "common/qt/shell_qt.h"
#include "common/posix/posix_program.h"
#include "common/shell/run_account.h"

namespace {

// The font of every control: a simplified Chinese face on every machine.
void setChineseFont() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

// Qt's own texts (an edit box's context menu) in Chinese.
void loadChineseTranslation() {
  static QTranslator translator;
  if (translator.load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

// Whether the environment variable `name` holds something.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool desktopAvailable() {
  return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void configureQtApplication() {
  QApplication::setQuitOnLastWindowClosed(false);
  setChineseFont();
  loadChineseTranslation();
}

bool startQtProgram(const ProgramDescription& program) {
  qtShell() = QtShell{};
  return startProgramOnViews(qtViewBackend(), program);
}

int finishQtProgram() {
  if (!shellRun().ended) {
    QEventLoop loop;
    qtShell().topLoop = &loop;
    if (!shellViews().ending) loop.exec();
    qtShell().topLoop = nullptr;
  }
  const int exitCode = finishProgramOnViews();
  qtShell() = QtShell{};
  QApplication::processEvents();
  return exitCode;
}

int runProgramWithQt(int argc, char** argv, const ProgramDescription& program) {
  nameRuntimeDirectory();
  QApplication application(argc, argv);
  configureQtApplication();
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  // Connected to the display, in the server directory, nothing of it read
  // yet: a run as root takes its owner's rights here (startProgram refuses
  // one that could not).
  actAsDirectoryOwner();
  startQtProgram(program);
  return finishQtProgram();
}
