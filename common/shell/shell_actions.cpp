// The operator actions of a headless script: how each is made and how it
// is named in a failure.
#include <utility>

#include "common/text/gbk.h"
#include "common/shell/shell_headless.h"

namespace {

// Gives placeholder words for a null window or a null name, since a std::string must not be built
// from a null pointer and failure texts are also made for actions that name no window.
std::string nameOf(const WindowDescription* window) {
  return window && window->name ? window->name : "(no window)";
}

std::string nameOf(const Control& control) {
  return nameOf(control.window) + "." + (control.name ? control.name : "(no name)");
}

// The braces give every field its default, so a factory sets only the fields its kind of action
// uses.
Action blank(Action::Kind kind) {
  Action action{};
  action.kind = kind;
  return action;
}

// Fills in the window as well as the control: the headless backend finds the open window through
// `action.window` alone, and would report "(none) is not open" without it.
Action onControl(Action::Kind kind, Control control) {
  Action action = blank(kind);
  action.control = control;
  action.window = control.window;
  return action;
}

// Keeps the address of the description, which must therefore outlive the action.
Action onWindow(Action::Kind kind, const WindowDescription& window) {
  Action action = blank(kind);
  action.window = &window;
  return action;
}

}  // namespace

std::string Action::describe() const {
  switch (kind) {
    case Kind::PressLabel: return "press label " + nameOf(control);
    case Kind::ClickButton: return "click button " + nameOf(control);
    case Kind::ClickCheckBox: return "click check box " + nameOf(control);
    case Kind::TickItem:
      return "tick item " + std::to_string(index) + " of " + nameOf(control);
    case Kind::TypeText:
      // The typed text is held as GBK and is converted here because failure texts are UTF-8.
      return "type \"" + gbkToUtf8ForDisplay(text) + "\" into " + nameOf(control);
    case Kind::ClearText: return "clear " + nameOf(control);
    case Kind::PressEsc: return "press Esc in " + nameOf(window);
    case Kind::CloseWindow: return "close window " + nameOf(window);
    case Kind::DismissMessage: return "dismiss the message box";
    case Kind::Inspect: return "inspect";
  }
  return "unknown action";
}

Action pressLabel(Control label) { return onControl(Action::Kind::PressLabel, label); }
Action clickButton(Control button) { return onControl(Action::Kind::ClickButton, button); }
Action clickCheckBox(Control box) { return onControl(Action::Kind::ClickCheckBox, box); }

Action pressLabelFor(Control label, std::function<void()> work) {
  Action action = onControl(Action::Kind::PressLabel, label);
  action.look = std::move(work);
  return action;
}

// The index counts from 0 and is checked only when the action is played, against the items the
// list has at that moment.
Action tickItem(Control list, int index) {
  Action action = onControl(Action::Kind::TickItem, list);
  action.index = index;
  return action;
}

Action typeText(Control box, Text gbkText) {
  Action action = onControl(Action::Kind::TypeText, box);
  action.text = std::move(gbkText);
  return action;
}

Action clearText(Control box) { return onControl(Action::Kind::ClearText, box); }
Action pressEsc(const WindowDescription& window) { return onWindow(Action::Kind::PressEsc, window); }

Action closeWindow(const WindowDescription& window) {
  return onWindow(Action::Kind::CloseWindow, window);
}

Action dismissMessage() { return blank(Action::Kind::DismissMessage); }

// `look` is called directly between two other actions, not through deliver(), so it does not count
// as a running handler. An empty `look` is allowed and does nothing.
Action inspect(std::function<void()> look) {
  Action action = blank(Action::Kind::Inspect);
  action.look = std::move(look);
  return action;
}
