// Keeps widgets in step with the shell's model. Changes only mark a
// control dirty; one refresh, queued once, brings every dirty widget up to
// date, so thousands of changes inside one handler cost one repaint. What
// the operator types goes the other way, into the model in GBK.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include "common/text/gbk.h"
#include "common/qt/qt_checklist_model.h"
#include "common/qt/qt_state.h"

namespace {

// Puts the end of `box`'s text in view, the caret after it.
void showEnd(QPlainTextEdit* box) {
  QTextCursor cursor = box->textCursor();
  cursor.movePosition(QTextCursor::End);
  box->setTextCursor(cursor);
  box->ensureCursorVisible();
}

// A multi-line box: appends when the model only grew since the last
// refresh (a log written line by line), otherwise replaces the text.
void refreshMultiLine(QPlainTextEdit* box, const Text& text, std::string& synced) {
  const bool grew = !synced.empty() && text.size() > synced.size() &&
                    text.compare(0, synced.size(), synced) == 0;
  if (grew) {
    std::string_view added = std::string_view(text).substr(synced.size());
    if (synced.back() == '\r' && added.front() == '\n') added.remove_prefix(1);
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayText(added, true));
    box->setTextCursor(cursor);
    showEnd(box);
  } else {
    box->setPlainText(displayText(text, true));
    if (!text.empty()) showEnd(box);
  }
  synced = text;
}

void refreshControl(QtWindowView& view, size_t index) {
  const ControlState& state = view.instance->controls[index];
  QWidget* widget = view.controls[index];
  std::string& synced = view.syncedText[index];
  switch (state.description->kind) {
    case ControlKind::Label:
      static_cast<QLabel*>(widget)->setText(displayText(state.text, true));
      break;
    case ControlKind::Button:
      static_cast<QPushButton*>(widget)->setText(displayText(state.text, false));
      break;
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(widget)->setText(displayText(state.text, false));
      static_cast<QCheckBox*>(widget)->setChecked(state.checked);
      break;
    case ControlKind::EditBox:
      if (synced == state.text) break;
      if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        refreshMultiLine(box, state.text, synced);
      } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(displayText(state.text, false));
        synced = state.text;
      }
      break;
    case ControlKind::CheckListBox:
      view.lists[index]->refresh();
      break;
    default:
      break;
  }
}

// GBK can not hold what the operator typed: the widget goes back to the
// model's text, so the keystroke is refused rather than changed.
void refuseTyping(QWidget* widget, const ControlState& state) {
  QtShell& shell = qtShell();
  shell.mirroring = true;
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const QString restored = displayText(state.text, false);
    const int cursor = line->cursorPosition() - (line->text().size() - restored.size());
    line->setText(restored);
    line->setCursorPosition(std::max(0, cursor));
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    box->setPlainText(displayText(state.text, true));
    showEnd(box);
  }
  shell.mirroring = false;
}

}  // namespace

QString displayText(std::string_view gbk, bool multiLine) {
  QString shown = QString::fromStdString(gbkToUtf8ForDisplay(gbk));
  if (multiLine) {
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));
  }
  return shown;
}

void markDirty(QtWindowView& view, size_t control) {
  QtShell& shell = qtShell();
  if (!view.dirty[control]) {
    view.dirty[control] = true;
    shell.dirty.emplace_back(&view, control);
  }
  if (!shell.refreshPosted) {
    shell.refreshPosted = true;
    QTimer::singleShot(0, [] { refreshWidgets(); });
  }
}

void refreshWidgets() {
  QtShell& shell = qtShell();
  shell.refreshPosted = false;
  shell.mirroring = true;
  std::vector<std::pair<QtWindowView*, size_t>> dirty;
  dirty.swap(shell.dirty);
  for (auto& [view, index] : dirty) {
    view->dirty[index] = false;
    if (view->instance && view->controls[index]) refreshControl(*view, index);
  }
  for (QtWindowView* view : shell.views) {
    if (!view->captionDirty || !view->instance) continue;
    view->window->setWindowTitle(displayText(view->instance->caption, false));
    view->captionDirty = false;
  }
  shell.mirroring = false;
}

void takeTypedText(QtWindowView& view, size_t index, const QString& shown) {
  if (!view.instance || qtShell().ending) return;
  ControlState& state = view.instance->controls[index];
  const bool multiLine = state.description->multiLine;
  QString typed = shown;
  if (multiLine) typed.replace(QChar('\n'), QStringLiteral("\r\n"));
  std::optional<Text> gbk = utf8ToGbk(typed.toStdString());
  if (!gbk || gbk->find('\0') != std::string::npos || !takesInput(*view.instance)) {
    refuseTyping(view.controls[index], state);
    return;
  }
  if (*gbk == state.text) return;
  state.text = std::move(*gbk);
  view.syncedText[index] = state.text;
  dispatchFromQt(&view, state.description->textChanged);
}
