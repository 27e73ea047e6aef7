// Builds the widgets of a window instance from its description: window
// flags, client size, colours, fonts, and one widget per visible kind of
// control wired to the shell's dispatch.
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "common/qt/qt_checklist_model.h"
#include "common/qt/qt_widgets.h"

namespace {

// The frame a fixed border adds around the client area: left and right
// edges, and the title bar with the top and bottom edges.
constexpr int frameWidth = 6;
constexpr int frameHeight = 27;

QColor colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Any value other than Near centres; right and bottom alignment do not occur.
Qt::Alignment alignment(Align horizontal, Align vertical) {
  Qt::Alignment result;
  result |= horizontal == Align::Near ? Qt::AlignLeft : Qt::AlignHCenter;
  result |= vertical == Align::Near ? Qt::AlignTop : Qt::AlignVCenter;
  return result;
}

// CustomizeWindowHint switches off Qt's default title bar buttons, so the title has to be asked
// for again by its own hint.
Qt::WindowFlags windowFlags(const WindowDescription& window, bool modal) {
  Qt::WindowFlags flags = modal ? Qt::Dialog : Qt::Window;
  if (window.border == Border::None) return flags | Qt::FramelessWindowHint;
  // A title bar and no box in it.
  return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

// Colours the description leaves out stay as in the label's own palette. A child widget does not
// paint its Window colour by itself, so a background also needs autoFillBackground. A font height
// of 0 or less keeps the application's font, as setPixelSize accepts positive sizes only.
QWidget* makeLabel(QtWindowView* view, const ControlDescription& control, QWidget* parent) {
  auto* label = new ShellLabel(view, control.leftButtonPressed, parent);
  QPalette palette = label->palette();
  if (control.textColour) palette.setColor(QPalette::WindowText, colour(*control.textColour));
  if (control.background) {
    palette.setColor(QPalette::Window, colour(*control.background));
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
  label->setAlignment(alignment(control.horizontal, control.vertical));
  if (control.fontHeight > 0) {
    QFont font = label->font();
    font.setPixelSize(control.fontHeight);
    font.setWeight(QFont::Normal);
    label->setFont(font);
  }
  return label;
}

QWidget* makeEditBox(QtWindowView* view, size_t index, const ControlDescription& control,
                     QWidget* parent) {
  if (control.multiLine) {
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(control.readOnly);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(control.sunkenFrame ? (QFrame::StyledPanel | QFrame::Sunken)
                                           : QFrame::NoFrame);
    // textChanged also fires when the program sets the text, so changes made while the shell is
    // mirroring are not handed back as typing. The line edit below needs no such test: textEdited
    // fires for the operator's edits alone.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [view, index, box] {
      if (!shellViews().mirroring) takeTypedText(*view, index, box->toPlainText());
    });
    return box;
  }
  auto* box = new QLineEdit(parent);
  box->setReadOnly(control.readOnly);
  box->setFrame(control.sunkenFrame);
  QObject::connect(box, &QLineEdit::textEdited, box,
                   [view, index](const QString& text) { takeTypedText(*view, index, text); });
  return box;
}

QWidget* makeCheckBox(QtWindowView* view, size_t index, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  // clicked, not toggled: setChecked from the mirror emits toggled as well, and the shell would
  // take its own change for the operator's.
  QObject::connect(box, &QCheckBox::clicked, box,
                   [view, index](bool checked) { checkBoxClicked(*view, index, checked); });
  return box;
}

QWidget* makeButton(QtWindowView* view, const ControlDescription& control, QWidget* parent) {
  auto* button = new QPushButton(parent);
  // The lambda refers to the description itself, not to a copy, so the description has to outlive
  // the button.
  QObject::connect(button, &QPushButton::clicked, button,
                   [view, &control] { dispatchFromView(view, control.clicked); });
  return button;
}

QWidget* makeChecklist(QtWindowView* view, size_t index, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The model is given the address of an element of the instance's controls, so that vector must
  // not be resized while the list is in use. The entry in `lists` is how refillList finds the
  // model again.
  auto* model = new ChecklistModel(&view->instance->controls[index], list);
  list->setModel(model);
  view->lists[index] = model;
  return list;
}

// A modal window gets no taskbar button: it stands over the window in
// front, as a transient window of it.
void keepOutOfTaskbar(QWidget* window) {
  ShellView* below = frontView(true);
  if (!below) return;
  QWidget* owner = qtView(*below).window;
  window->winId();
  owner->winId();
  window->windowHandle()->setTransientParent(owner->windowHandle());
}

QWidget* makeControl(QtWindowView* view, size_t index, QWidget* parent) {
  const ControlDescription& control = *view->instance->controls[index].description;
  switch (control.kind) {
    case ControlKind::Label: return makeLabel(view, control, parent);
    case ControlKind::EditBox: return makeEditBox(view, index, control, parent);
    case ControlKind::Button: return makeButton(view, control, parent);
    case ControlKind::CheckBox: return makeCheckBox(view, index, parent);
    case ControlKind::CheckListBox: return makeChecklist(view, index, parent);
  }
  return nullptr;
}

ClientArea frameOf(const WindowDescription& window) {
  return window.border == Border::Fixed ? ClientArea{frameWidth, frameHeight} : ClientArea{};
}

}  // namespace

// The order matters: both vectors get their full size before makeChecklist writes to `lists` by
// index, and addView comes before makeControl, which reaches the descriptions through
// view->instance.
QtWindowView* buildWindow(WindowInstance& instance) {
  const WindowDescription& description = *instance.description;
  auto* view = new QtWindowView;
  const size_t count = instance.controls.size();
  view->controls.assign(count, nullptr);
  view->lists.assign(count, nullptr);
  addView(*view, instance);

  auto* window = new ShellWindow(view, windowFlags(description, instance.modal));
  view->window = window;
  const ClientArea client = clientArea(description, frameOf(description));
  window->setFixedSize(client.width, client.height);
  if (description.background) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour(*description.background));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
  }
  if (instance.modal) {
    // Set while the window is still hidden, since Qt does not apply a change of modality to a
    // visible window.
    window->setWindowModality(Qt::ApplicationModal);
    keepOutOfTaskbar(window);
  }
  // One filter serves the window and all its controls; as a child of the window it is deleted with
  // it.
  auto* esc = new EscToClose(view, window);
  window->installEventFilter(esc);
  for (size_t i = 0; i < count; ++i) {
    QWidget* widget = makeControl(view, i, window);
    if (!widget) continue;
    const ControlDescription& control = *instance.controls[i].description;
    widget->setGeometry(control.left, control.top, control.width, control.height);
    // Keys go to the focused control first, so the filter has to sit on each control as well as on
    // the window.
    widget->installEventFilter(esc);
    view->controls[i] = widget;
    // The widget must be in `controls` by now, because the mirror's setters look it up there. A
    // control outside the client area gets its widget but is not filled here.
    if (!outsideClientArea(control, client)) mirrorControl(*view, i);
  }
  return view;
}

void showCentred(QtWindowView& view) {
  refreshViews();
  showCentredByFrame(view.window, view.instance->description->border != Border::None);
  // Given before the window is activated, so the activation takes it there.
  if (const std::optional<size_t> box = keyboardOnOpen(view)) view.controls[*box]->setFocus();
  restack(view.window);
}
