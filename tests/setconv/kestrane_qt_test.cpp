// Kestrane on the real Qt widgets (offscreen): two suits through the item
// picker, from the start label to the completion message and the exit
// label, and the set list that comes of it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>

#include "common/text/gbk.h"
#include "common/qt/shell_qt_testing.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"
#include "tests/setconv/when_ready.h"

namespace {

QString shown(const Text& text) { return QString::fromStdString(gbkToUtf8ForDisplay(text)); }

// True when the picker is open for the suit named `suitName`.
bool pickerOpenFor(const Text& suitName) {
  QWidget* picker = qtWidgetOf(itemPickerWindow);
  return picker && picker->isVisible() &&
         picker->windowTitle() == shown(kestraneTexts().pickerCaptionStart + suitName +
                                        kestraneTexts().pickerCaptionEnd);
}

// Types `utf8` into `box` the way an input method commits Chinese text.
void commitText(QWidget* box, const QString& utf8) {
  box->setFocus();
  QInputMethodEvent event;
  event.setCommitString(utf8);
  QApplication::sendEvent(box, &event);
}

// Toggles the tick of row `row` of the item list with the Space key.
void tickRow(int row) {
  auto* list = qobject_cast<QAbstractItemView*>(qtWidgetOf(itemList));
  ASSERT_NE(list, nullptr);
  list->setFocus();
  list->setCurrentIndex(list->model()->index(row, 0));
  QTest::keyClick(list, Qt::Key_Space);
}

void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

TEST(KestraneOnQt, TwoSuitsThroughTheRealPicker) {
  KestraneServer server;
  server.writeSuitFile("first|1\r\nsecond|2\r\n");
  server.writeItems(smallItemTable());
  int listedAfterSearch = -1;
  std::string message;

  const int exitCode = runProgramWithQtForTest(server.server.mir200, kestraneProgram, [&] {
    whenReady([] { return pickerOpenFor("first"); }, [&] {
      commitText(qtWidgetOf(searchBox), QString::fromUtf8("杖"));
      listedAfterSearch = qobject_cast<QAbstractItemView*>(qtWidgetOf(itemList))->model()->rowCount();
      tickRow(1);
      click(qtWidgetOf(doneButton));
    });
    whenReady([] { return pickerOpenFor("second"); }, [&] {
      click(qtWidgetOf(selectAllBox));
      click(qtWidgetOf(doneButton));
    });
    whenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                message = box->text().toStdString();
                click(box->buttons().value(0));
                whenReady([] { return QApplication::activeModalWidget() == nullptr; },
                          [] { QTest::mousePress(qtWidgetOf(exitLabel), Qt::LeftButton); });
              });
    QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
  });

  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(listedAfterSearch, 2);
  // The box shows the message's CR LF as a line break.
  EXPECT_EQ(message, shown(kestraneTexts().completion).replace("\r\n", "\n").toStdString());
  const std::string tail =
      std::string("\t").append(zeroBlock()).append(emptyAttributeText()).append("\t\r\n");
  EXPECT_EQ(server.setList(),
            "1\t1\tfirst\t" + gbk("魔杖|") + tail + "2\t2\tsecond\t" +
                gbk("屠龙|Sword|sword||裁决之杖|屠龙|魔杖|") + tail);
}

}  // namespace
