// Dovrin on the real Qt widgets, offscreen: the title label reads
// "Dovrin", a press on the start label writes the converted list, and Esc
// ends the program with exit code 0.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "common/qt/shell_qt_testing.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"

namespace {

TEST(DovrinQt, StartLabelPressWritesTheConvertedList) {
  TempServer server;
  writeBytes(merchantListPath(server), "a b c d e f g h i j\r\n\r\nx\r\n");
  QString title;
  const int exitCode = runProgramWithQtForTest(server.mir200, dovrinProgram, [&] {
    if (auto* label = qobject_cast<QLabel*>(qtWidgetOf(titleLabel))) title = label->text();
    QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
    QTest::keyClick(qtWidgetOf(dovrinMainWindow), Qt::Key_Escape);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(title, QString("Dovrin"));
  EXPECT_TRUE(matchesWithLetters(readBytes(merchantListPath(server)),
                                 "a\tb\tc\td\te\tf\tg\th\t\r\n" + expectedMarkerLine() + "x\t\r\n"));
}

}  // namespace
