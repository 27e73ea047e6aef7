// The Qt backend on real widgets under the offscreen platform: label
// press versus release, Esc, message boxes, modal blocking, layout, lazy
// refresh, a refilled list's scroll, the keyboard when a window opens,
// typed Chinese and refused characters.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "common/qt/shell_qt_testing.h"
#include "tests/shell/test_program_test.h"

namespace {

// Each test starts the test program under Qt and drives its widgets from a callback that runs once
// the main window is shown. A press that opens a modal window or a message box does not return
// until that wait is over, so the steps meant for the inside of the wait are queued with later()
// before the press. Once a wait is to end, whenLogged holds back the next input until the waiting
// handler has logged its return. Results are copied into locals and checked after the run, when
// the widgets need no longer exist.
class QtBackend : public TestProgramTest {
 protected:
  int run(const std::function<void()>& whenShown) {
    return runProgramWithQtForTest(dir, testProgram, whenShown, 20000);
  }
};

// A zero-delay timer fires from whichever event loop runs next, including the nested loop of a
// modal wait.
void later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

// Runs `step` once the log ends with `entry`: a wait has returned into its
// handler, so the next input is not delivered inside that wait.
void whenLogged(std::string entry, std::function<void()> step) {
  // Looks at the log every 5 ms, starting a new single shot each time. The entry and the step are
  // captured by copy because the timer fires after this call has returned.
  QTimer::singleShot(5, [entry, step] {
    if (!eventLog().empty() && eventLog().back() == entry)
      step();
    else
      whenLogged(entry, step);
  });
}

void pressExit() { QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton); }

// Commits `text` (UTF-8) into `widget` as an input method would.
void commit(QWidget* widget, const char* text) {
  QInputMethodEvent event;
  event.setCommitString(QString::fromUtf8(text));
  // sendEvent delivers the event before it returns, so the model can be read straight after a
  // commit.
  QApplication::sendEvent(widget, &event);
}

TEST_F(QtBackend, LabelsActOnThePressNotTheRelease) {
  int code = run([] {
    // A release without a press must do nothing; if labels acted on release, the program would end
    // here and "press start" would never be logged.
    QTest::mouseRelease(qtWidgetOf(mainExit), Qt::LeftButton);
    QTest::mousePress(qtWidgetOf(mainStart), Qt::RightButton);
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    // Logged right after the press returns: its place behind "press start" shows that the handler
    // ran within the press itself.
    eventLog().push_back("pressed");
    QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "pressed", "press exit", "exit"}));
}

TEST_F(QtBackend, EscInAnyControlEndsTheProgramNormally) {
  // The helper gets a way to start one run for a given control, with Esc sent to that control's
  // widget.
  expectEscInAnyControlEnds([this](Control focus) { return run([focus] { QTest::keyClick(qtWidgetOf(focus), Qt::Key_Escape); }); });
}

TEST_F(QtBackend, MessageBoxHasTheCaptionTheTextAndOneChineseOkButton) {
  behaviour().startPressed = [] {
    messageBox("\xB5\xDA\xD2\xBB\r\nsecond");  // 第一 CR LF second
    eventLog().push_back("dismissed");
  };
  QString caption, text;
  QStringList buttons;
  bool hasIcon = true, buttonHasIcon = true;
  int leftGap = -1, rightGap = -2;
  int code = run([&] {
    // Has to be queued before the press at the end of this callback, which stays inside the
    // message box until it is dismissed.
    later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      hasIcon = box->icon() != QMessageBox::NoIcon;
      for (QAbstractButton* button : box->buttons()) {
        buttons << button->text();
        buttonHasIcon = !button->icon().isNull();
      }
      // The text stands as far from the box's left edge as from its right.
      const QRect label = box->findChild<QLabel*>("qt_msgbox_label")->geometry();
      leftGap = label.left();
      // QRect::right() is the last column inside the rectangle, hence the extra 1: in a box 200
      // wide with the label in columns 20 to 179, both gaps are 20.
      rightGap = box->width() - 1 - label.right();
      box->buttons().front()->click();
      // Clicking OK only asks the box to close; the exit press waits until messageBox has returned
      // to its handler.
      whenLogged("dismissed", pressExit);
    });
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(caption, QString::fromUtf8("信息："));
  // The CR LF of the GBK text arrives in the widget as a single newline.
  EXPECT_EQ(text, QString::fromUtf8("第一\nsecond"));
  EXPECT_EQ(buttons, QStringList{QString::fromUtf8("确定")});
  EXPECT_FALSE(hasIcon);
  EXPECT_FALSE(buttonHasIcon);
  EXPECT_LE(std::abs(leftGap - rightGap), 1);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "dismissed", "press exit", "exit"}));
}

TEST_F(QtBackend, ModalWindowBlocksTheMainWindowAndEscEndsTheWait) {
  behaviour().startPressed = openPickerAndLogTheWait;
  bool transientForMain = false;
  int code = run([&] {
    later([&] {
      // Standing over the main window keeps the picker out of the taskbar.
      transientForMain = qtWidgetOf(testPicker)->windowHandle()->transientParent() ==
                         qtWidgetOf(testMain)->windowHandle();
      QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);  // blocked
      // Let through, this Esc would end the program, and "wait over" would be missing from the
      // log.
      QTest::keyClick(qtWidgetOf(mainLog), Qt::Key_Escape);        // blocked
      QTest::keyClick(qtWidgetOf(pickerSearch), Qt::Key_Escape);
      whenLogged("wait over", pressExit);
    });
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(transientForMain);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "wait over",
                             "press exit", "exit"}));
}

TEST_F(QtBackend, LayoutFollowsTheDescriptionsAndHiddenBoxesStayOutside) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  QSize mainSize, pickerClient;
  QRect start, buffer, gathering, pickerList, doneButton;
  bool framelessMain = false;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    QWidget* main = qtWidgetOf(testMain);
    mainSize = main->size();
    framelessMain = main->windowFlags().testFlag(Qt::FramelessWindowHint);
    start = qtWidgetOf(mainStart)->geometry();
    buffer = qtWidgetOf(mainBuffer)->geometry();
    pickerClient = qtWidgetOf(testPicker)->size();
    gathering = qtWidgetOf({&testPicker, "编辑框1"})->geometry();
    // The local rectangle hides the control of the same name, so the control needs the :: prefix.
    pickerList = qtWidgetOf(::pickerList)->geometry();
    doneButton = qtWidgetOf(pickerDone)->geometry();
    QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
  });
  EXPECT_EQ(mainSize, QSize(253, 284));
  EXPECT_TRUE(framelessMain);
  EXPECT_EQ(start, QRect(16, 224, 88, 40));
  // The buffer box exists as a widget but lies wholly outside the client area, which is what keeps
  // it out of sight.
  EXPECT_FALSE(QRect(QPoint(0, 0), mainSize).intersects(buffer));
  const QRect pickerArea(QPoint(0, 0), pickerClient);
  EXPECT_TRUE(pickerArea.contains(pickerList));
  EXPECT_TRUE(pickerArea.contains(doneButton));
  EXPECT_FALSE(pickerArea.intersects(gathering));
  EXPECT_LE(pickerClient.width(), 183);
  EXPECT_LE(pickerClient.height(), 530);
}

// The picker has a frame (offscreen gives framed windows a thin one): the
// whole frame, not the client area, is centred on the screen; the
// frameless main window is centred as it is.
TEST_F(QtBackend, WindowsAreCentredByTheirOuterFrame) {
  behaviour().startPressed = [] { loadWindow(testPicker, true); };
  QRect screen, mainFrame, pickerFrame, pickerClient;
  run([&] {
    // The picker is opened modally, so it can be measured only from a step that runs inside its
    // wait.
    later([&] {
      QWidget* picker = qtWidgetOf(testPicker);
      screen = picker->screen()->geometry();
      mainFrame = qtWidgetOf(testMain)->frameGeometry();
      pickerFrame = picker->frameGeometry();
      pickerClient = picker->geometry();
      QTest::keyClick(picker, Qt::Key_Escape);
      whenLogged("created picker", pressExit);
    });
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
  });
  EXPECT_NE(pickerFrame, pickerClient);  // the frame is there to be centred
  for (const QRect& frame : {mainFrame, pickerFrame}) {
    // Compares the free space on the two sides: on a screen with columns 0 to 799, a frame from
    // 300 to 499 leaves 300 on each. One pixel of difference is allowed because an odd remainder
    // can not be halved; 5 spare pixels become 2 and 3.
    EXPECT_LE(std::abs(frame.left() - screen.left() - (screen.right() - frame.right())), 1);
    EXPECT_LE(std::abs(frame.top() - screen.top() - (screen.bottom() - frame.bottom())), 1);
  }
}

TEST_F(QtBackend, BufferBoxesKeepTheirTextOnlyInTheModel) {
  behaviour().startPressed = [] {
    appendText(mainBuffer, "\xD6\xD0\xFF");  // 中 and a lone lead byte
    appendText(mainLog, "log\r\nline");
  };
  Text model;
  QString bufferShown, logShown;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    model = getText(mainBuffer);
    // Read in the same step as the log box, whose widget already shows its text, so an empty
    // buffer widget is not just one that has yet to refresh.
    bufferShown = static_cast<QPlainTextEdit*>(qtWidgetOf(mainBuffer))->toPlainText();
    logShown = static_cast<QPlainTextEdit*>(qtWidgetOf(mainLog))->toPlainText();
    QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
  });
  // The lone byte comes back unchanged, so the model keeps the bytes as they were appended.
  EXPECT_EQ(model, "\xD6\xD0\xFF");
  EXPECT_EQ(bufferShown, QString());
  EXPECT_EQ(logShown, QString("log\nline"));
}

// Refills a check-list box twice over, 80,000 changes in all.
void refillTwice() {
  // The list starts empty, so the first round only adds; the second deletes those 20,000 items and
  // adds as many again, which leaves 20,000 rows.
  for (int round = 0; round < 2; ++round) {
    for (int32_t i = itemCount(pickerList) - 1; i >= 0; --i) deleteItem(pickerList, i);
    for (int i = 0; i < 20000; ++i) addItem(pickerList, "\xCE\xEF\xC6\xB7");  // 物品
  }
}

TEST_F(QtBackend, ManyListChangesInOneHandlerRefreshTheViewOnce) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  int resets = 0, rows = 0;
  QString firstText;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    auto* view = static_cast<QListView*>(qtWidgetOf(pickerList));
    // Connected before the refill, so each reset it causes is counted.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    refillTwice();
    // The view catches up from the event loop, not during the changes, so rows and text are read
    // one turn later.
    later([&, view] {
      rows = view->model()->rowCount();
      firstText = view->model()->index(0, 0).data().toString();
      QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
    });
  });
  // One reset for the whole refill: refreshing on each change would reset the model tens of
  // thousands of times.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(rows, 20000);
  EXPECT_EQ(firstText, QString::fromUtf8("物品"));
}

// A list scrolled down and refilled (a new search text) shows its first
// item at the top; ticks alone leave it where it was scrolled.
TEST_F(QtBackend, ARefilledListShowsItsTopAndTicksKeepItsScroll) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, false);
    fillPickerList(300);
  };
  int scrolled = 0, afterTicks = -1, afterRefill = -1, topRow = -1;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    auto* view = static_cast<QListView*>(qtWidgetOf(pickerList));
    // Each nested later() gives the view a turn to take over the changes made in the step before,
    // so the scroll positions are read after the refresh.
    later([&, view] {
      view->scrollToBottom();
      scrolled = view->verticalScrollBar()->value();
      for (int32_t i = 0; i < itemCount(pickerList); ++i) setItemChecked(pickerList, i, true);
      later([&, view] {
        afterTicks = view->verticalScrollBar()->value();
        fillPickerList(200);
        later([&, view] {
          afterRefill = view->verticalScrollBar()->value();
          // A point just inside the top left corner, so this is the row drawn first in the view.
          topRow = view->indexAt(QPoint(2, 2)).row();
          pressExit();
        });
      });
    });
  });
  // Without a real scroll to begin with, the zero expected after the refill would prove nothing.
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(afterTicks, scrolled);
  EXPECT_EQ(afterRefill, 0);
  EXPECT_EQ(topRow, 0);
}

// The picker opens with the keyboard in its search box: keys typed at once
// land there.
TEST_F(QtBackend, AWindowOpensWithTheKeyboardInItsSearchBox) {
  behaviour().startPressed = openPickerAndLogTheWait;
  bool active = false;
  QWidget* focused = nullptr;
  Text typed;
  int code = run([&] {
    later([&] {
      // The platform activates the window after it is shown.
      active = QTest::qWaitForWindowActive(qtWidgetOf(testPicker));
      focused = QApplication::focusWidget();
      // With no focus widget the typing is skipped, and the expectations after the run report it
      // instead of a crash.
      if (focused) QTest::keyClicks(focused, "ab");
      typed = getText(pickerSearch);
      QTest::keyClick(qtWidgetOf(testPicker), Qt::Key_Escape);
      whenLogged("wait over", pressExit);
    });
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(active);
  // The pointer is only compared with null, never followed, since the picker is closed by now.
  EXPECT_NE(focused, nullptr);
  EXPECT_EQ(typed, "ab");
}

TEST_F(QtBackend, TypedChineseReachesTheModelAsGbkAndEmojiIsRefused) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  Text afterChinese, afterEmoji;
  QString shownAfterEmoji;
  int changes = -1;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    QWidget* search = qtWidgetOf(pickerSearch);
    search->setFocus();
    // Entries from opening the picker are dropped, so the size read later counts only the changes
    // made by the two commits.
    eventLog().clear();
    commit(search, "物品");
    afterChinese = getText(pickerSearch);
    // GBK has no code for this character, so it can not be stored in the model.
    commit(search, "😀");
    afterEmoji = getText(pickerSearch);
    shownAfterEmoji = static_cast<QLineEdit*>(search)->text();
    changes = static_cast<int>(eventLog().size());
    QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
  });
  EXPECT_EQ(afterChinese, "\xCE\xEF\xC6\xB7");
  EXPECT_EQ(afterEmoji, "\xCE\xEF\xC6\xB7");
  // The widget has to drop the refused character too, or it would show a text that differs from
  // the model.
  EXPECT_EQ(shownAfterEmoji, QString::fromUtf8("物品"));
  EXPECT_EQ(changes, 1);  // the commit; the refused emoji changes nothing
}

TEST_F(QtBackend, CheckBoxAndListTicksGoIntoTheModel) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, false);
    addItem(pickerList, "a");
    addItem(pickerList, "b");
  };
  bool boxChecked = false, itemTicked = false;
  run([&] {
    QTest::mousePress(qtWidgetOf(mainStart), Qt::LeftButton);
    eventLog().clear();
    QTest::mouseClick(qtWidgetOf(pickerAll), Qt::LeftButton);
    boxChecked = isChecked(pickerAll);
    auto* view = static_cast<QListView*>(qtWidgetOf(pickerList));
    // Sets the check state through the view's model, as Qt's item delegate does when a tick box is
    // clicked; row 1 is "b".
    view->model()->setData(view->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    itemTicked = isItemChecked(pickerList, 1);
    QTest::mousePress(qtWidgetOf(mainExit), Qt::LeftButton);
  });
  EXPECT_TRUE(boxChecked);
  EXPECT_TRUE(itemTicked);
  EXPECT_EQ(eventLog().front(), "all on");
}

TEST_F(QtBackend, EndProgramInCreatedNeverShowsTheWindow) {
  behaviour().mainCreated = [] { endProgram(0); };
  bool shownCalled = false;
  // The callback is never called here, so the run has to end on its own, through endProgram in the
  // created handler.
  int code = run([&] { shownCalled = true; });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(shownCalled);
  EXPECT_EQ(eventLog(), (Log{"created main", "exit"}));
}

// Clicks OK on the message box as soon as one is shown.
void dismissWhenShown() {
  // Starts itself again every 5 ms until a message box is the active modal widget, and stops after
  // one click.
  QTimer::singleShot(5, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->buttons().front()->click();
    else
      dismissWhenShown();
  });
}

TEST_F(QtBackend, MessageInCreatedThenEndProgramEndsBeforeTheWindowIsShown) {
  behaviour().mainCreated = [] {
    messageBox("missing");
    eventLog().push_back("dismissed");
    endProgram(0);
  };
  bool shownCalled = false;
  // Set going before the run because the box opens inside the created handler, where the callback
  // for a shown window can not help.
  dismissWhenShown();
  int code = run([&] { shownCalled = true; });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(shownCalled);
  // "dismissed" before "exit" shows that the created handler went on after the message box and
  // then ended the program.
  EXPECT_EQ(eventLog(), (Log{"created main", "dismissed", "exit"}));
}

}  // namespace
