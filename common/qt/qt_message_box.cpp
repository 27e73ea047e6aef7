// The message box: the caption "信息：", the text with CR LF as line
// breaks, one OK button in Chinese, no icon, no owner. It waits while
// queued requests and repainting go on.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/qt/qt_state.h"

void showQtMessage(const Text& text) {
  QMessageBox box;
  box.setWindowTitle(QString::fromUtf8("信息："));
  box.setTextFormat(Qt::PlainText);
  box.setText(displayText(text, true));
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
  box.setWindowModality(Qt::ApplicationModal);
  // The box blocks the other windows only while it is shown: once
  // dismissed they take input again, even before the wait has returned.
  bool dismissed = false;
  ++shellRun().messageBoxesOpen;
  auto unblock = [&dismissed] {
    if (dismissed) return;
    dismissed = true;
    --shellRun().messageBoxesOpen;
  };
  struct Unblock {
    std::function<void()> run;
    ~Unblock() { run(); }
  } unblockOnUnwind{unblock};
  QObject::connect(&box, &QMessageBox::finished, &box, [unblock] {
    unblock();
    postTurn();
  });
  box.show();
  bringToFront(&box);
  if (!qtShell().screenshotDir.empty()) screenshotMessage(box);
  qtWait([&dismissed] { return dismissed; });
}
