// Program start and the event loop on the Qt backend: the application
// with its Chinese font and translation and a private runtime directory,
// the program directory as the current directory, the start window and the
// loop until the program ends.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <string>

#include "common/qt/qt_program.h"
#include "common/qt/qt_state.h"
#include "common/qt/shell_qt.h"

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

// Qt warns on every start when the session names no runtime directory
// (a plain console, a virtual display) and then uses /tmp/runtime-<user>.
// That directory is made private here and named, so the tool starts
// quietly; a directory that is not the user's own with mode 0700 is left
// alone, and Qt says so as before.
void nameRuntimeDirectory() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const char* tmp = std::getenv("TMPDIR");
  const passwd* user = getpwuid(getuid());
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/runtime-" +
                          (user ? std::string(user->pw_name) : std::to_string(getuid()));
  mkdir(dir.c_str(), 0700);
  struct stat status;
  if (lstat(dir.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != getuid() || (status.st_mode & 0777) != 0700)
    return;
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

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
  startQtProgram(program);
  return finishQtProgram();
}
