// The widgets' side of keeping them in step with the shell's model: one
// widget set from the values the shell hands over, and what the operator
// types handed back to the shell in GBK.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "common/text/gbk.h"
#include "common/qt/qt_checklist_model.h"
#include "common/qt/qt_state.h"

namespace {

// Gives nullptr for a control without a widget; the qobject_casts in the callers turn that into
// nullptr too, so such a control is passed over.
QWidget* widgetOf(ShellView& view, size_t control) { return qtView(view).controls[control]; }

// Puts the end of `box`'s text in view, the caret after it.
void showEndOf(QPlainTextEdit* box) {
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  box->setTextCursor(cursor);
  box->ensureCursorVisible();
}

void showEnd(ShellView& view, size_t control) {
  if (auto* box = qobject_cast<QPlainTextEdit*>(widgetOf(view, control))) showEndOf(box);
}

void setText(ShellView& view, size_t control, std::string_view gbk) {
  QWidget* widget = widgetOf(view, control);
  const QString shown = displayText(gbk);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(shown);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    box->setPlainText(shown);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(shown);
  }
}

void appendLines(ShellView& view, size_t control, std::string_view gbk) {
  auto* box = qobject_cast<QPlainTextEdit*>(widgetOf(view, control));
  if (!box) return;
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(displayText(gbk));
  box->setTextCursor(cursor);
  showEndOf(box);
}

void setChecked(ShellView& view, size_t control, bool checked) {
  if (auto* box = qobject_cast<QAbstractButton*>(widgetOf(view, control))) box->setChecked(checked);
}

void refillList(ShellView& view, size_t control, bool fromTop) {
  ChecklistModel* list = qtView(view).lists[control];
  if (!list) return;
  list->refresh();
  // A reset keeps the scroll bar where it was.
  if (fromTop)
    if (auto* shown = qobject_cast<QAbstractItemView*>(widgetOf(view, control))) shown->scrollToTop();
}

void setCaption(ShellView& view, std::string_view gbk) {
  qtView(view).window->setWindowTitle(displayText(gbk));
}

// The typed text is refused: the widget shows the model's text again,
// the caret where it was.
void restoreTyped(ShellView& view, size_t control, std::string_view gbk) {
  QWidget* widget = widgetOf(view, control);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const QString restored = displayText(gbk);
    const int cursor = line->cursorPosition() - (line->text().size() - restored.size());
    line->setText(restored);
    line->setCursorPosition(std::max(0, cursor));
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    box->setPlainText(displayText(gbk));
    showEndOf(box);
  }
}

}  // namespace

QString displayText(std::string_view gbk) { return QString::fromStdString(gbkToUtf8ForDisplay(gbk)); }

ControlSteps qtControlSteps() {
  return {.lineBreak = kQtLineBreak, .setText = setText, .appendLines = appendLines, .showEnd = showEnd,
          .setChecked = setChecked, .refillList = refillList, .setCaption = setCaption,
          .restoreTyped = restoreTyped};
}

void takeTypedText(QtWindowView& view, size_t control, const QString& shown) {
  if (!view.instance) return;
  takeTypedText(view, control, utf8ToGbk(shown.toStdString()));
}
