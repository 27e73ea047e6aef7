// Talmere with its Qt window as a program of its own, for the benchmark's
// windowed runs: starts Talmere on the Qt backend (offscreen unless
// QT_QPA_PLATFORM names another platform) in the Mir200 directory given as
// the argument, presses the start label with the left button once the
// window is shown, then Esc, and exits with Talmere's exit code.
#include <QTest>
#include <cstdio>

#include "common/qt/shell_qt_testing.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MIR200_DIRECTORY\n", argv[0]);
    return 2;
  }
  ensureQtApplication();
  ProgramDescription program = talmereProgram;
  program.tool = "Talmere";  // as the shipped program: one copy per directory
  constexpr int kTimeoutMs = 600000;  // a run that hangs ends with -1
  const auto pressStartThenEsc = [] {
    QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
    QTest::keyClick(qtWidgetOf(talmereMainWindow), Qt::Key_Escape);
  };
  return runProgramWithQtForTest(argv[1], program, pressStartThenEsc, kTimeoutMs);
}
