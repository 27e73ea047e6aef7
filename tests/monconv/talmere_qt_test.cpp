// Talmere on the real Qt widgets (offscreen): a left-button press on the
// start label converts the files and the log box shows each one; Esc ends
// the program with exit code 0. The last line tells where the old files lie.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include "common/qt/shell_qt_testing.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/monconv/talmere_server.h"
#include "tests/support/backup_dir.h"

namespace {

TEST(TalmereOnQt, PressingTheStartLabelConvertsAndLogsEveryFile) {
  TempServer server;
  writeBytes(monsterFile(server, "a.txt"), "[BaseInfo]\r\nRingLName=x\r\n");
  writeBytes(monsterFile(server, "b.txt"), "Magic=y\r\n");
  Text logText;
  QString shown;
  const int code = runProgramWithQtForTest(server.mir200, talmereProgram, [&] {
    QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
    logText = getText(logBox);
    shown = qobject_cast<QPlainTextEdit*>(qtWidgetOf(logBox))->toPlainText();
    QTest::keyClick(qtWidgetOf(talmereMainWindow), Qt::Key_Escape);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readBytes(monsterFile(server, "a.txt")), "[Info]\r\nUseItems7=x\r\n");
  EXPECT_EQ(readBytes(monsterFile(server, "b.txt")), "UseSkill=y\r\n");
  Text lines;
  for (const std::string& name : hostListingOrder(server)) lines += expectedLogLine(name);
  const std::vector<std::string> runs = backupRuns(server);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(logText, expectedBanner(2) + lines + expectedReport({.converted = 2}) + expectedBackupLine(runs[0]));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("您当前人形怪总数为：2"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("a.txt 转换完成"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("b.txt 转换完成"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("已备份到 转换备份\\" + runs[0]))) << shown.toStdString();
}

}  // namespace
