// The message box: the caption "信息：", the text with CR LF as line
// breaks, one plain "确定" button, no icon, the text as far from the left
// edge as from the right. It stands above every window of the program
// while it is shown, and the keyboard goes back to the window that opened
// it when it closes. It waits while queued requests and repainting go on.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "common/qt/qt_state.h"
#include "common/shell/line_breaks.h"

namespace {

// QMessageBox keeps a fixed indent left of its text, where an icon would
// stand; without an icon the text then sits off centre. Takes it away and
// centres the text's block in the box, so it stands as far from the left
// edge as from the right, also when the buttons make the box wider.
void balanceText(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grid || !label) return;
  for (int i = 0; i < grid->count(); ++i)
    if (QSpacerItem* spacer = grid->itemAt(i)->spacerItem())
      spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  grid->setHorizontalSpacing(0);
  // The text's column takes any width the box has over the text.
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
  grid->setColumnStretch(column, 1);
  grid->setAlignment(label, Qt::AlignHCenter);
  grid->invalidate();
}

}  // namespace

void showQtMessage(const Text& text, const std::function<void()>& dismissed) {
  QMessageBox box;
  box.setWindowTitle(QString::fromUtf8("信息："));
  box.setTextFormat(Qt::PlainText);
  box.setText(displayText(shownLineBreaks(text, kQtLineBreak)));
  box.setIcon(QMessageBox::NoIcon);
  // A button of its own rather than the standard OK, which some styles
  // give an icon.
  QPushButton* ok = box.addButton(QString::fromUtf8("确定"), QMessageBox::AcceptRole);
  ok->setIcon(QIcon());
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  balanceText(box);
  box.setWindowModality(Qt::ApplicationModal);
  // The window that opened the box gets the keyboard back afterwards.
  const QPointer<QWidget> opener = QApplication::activeWindow();
  // The box blocks the other windows, and stands above them, only while
  // it is shown: once dismissed they take input again, even before the
  // wait has returned.
  bool closed = false;
  qtShell().messageBoxes.emplace_back(&box);
  auto unblock = [&closed, &box, &dismissed] {
    if (closed) return;
    closed = true;
    dismissed();
    auto& open = qtShell().messageBoxes;
    open.erase(std::remove(open.begin(), open.end(), &box), open.end());
  };
  struct Unblock {
    std::function<void()> run;
    ~Unblock() { run(); }
  } unblockOnUnwind{unblock};
  QObject::connect(&box, &QMessageBox::finished, &box, [unblock, opener] {
    unblock();
    restack(opener && opener->isVisible() ? opener.data() : nullptr);
    postViewTurn();
  });
  box.show();
  restack();
  qtWait([&closed] { return closed; });
}
