// Running a program in the test process on the Qt backend, so a test can
// drive the real widgets with QTest (under QT_QPA_PLATFORM=offscreen).
// Library shell_qt_testing, which the programs do not link.
#pragma once

#include <functional>
#include <string>

#include "common/shell/shell.h"

class QWidget;

// Makes the process's QApplication if there is none, choosing the
// offscreen platform when QT_QPA_PLATFORM is not set. Call it from a
// test's main before anything else of Qt (see common/qt/qt_test_main.cpp,
// linked as the `shell_qt_test_main` target).
void ensureQtApplication();

// Runs `program` as the Qt backend does (setUp, start window, event loop)
// with `programDir` as the current directory, restored afterwards. Once
// the start window is shown, `whenShown` runs from the event loop; it
// drives widgets with QTest. A press that opens a modal window returns
// only when that window is gone, so queue the actions meant for the modal
// window first (QTimer::singleShot). Gives the exit code: 0 after
// endProgram(0) or the last window closed; -1 when the program was still
// running after `timeoutMs` (then it is stopped without its exit routine).
// The run leaves no window behind, and the next run starts clean.
//   int code = runProgramWithQtForTest(server.mir200, talmereProgram, [] {
//     QTest::mousePress(qtWidgetOf({&talmereMain, "标签3"}), Qt::LeftButton);
//     QTest::keyClick(qtWidgetOf(talmereMain), Qt::Key_Escape);
//   });
//   EXPECT_EQ(code, 0);
int runProgramWithQtForTest(const std::string& programDir, const ProgramDescription& program,
                            const std::function<void()>& whenShown, int timeoutMs = 30000);

// The widget that shows `control` now, brought up to date with the model;
// nullptr when its window is not open or the control has no widget (a
// database connection, a record set).
//   QTest::mouseClick(qtWidgetOf({&picker, "按钮1"}), Qt::LeftButton);
QWidget* qtWidgetOf(Control control);

// The top-level widget of the open instance of `window`, or nullptr.
QWidget* qtWidgetOf(const WindowDescription& window);
