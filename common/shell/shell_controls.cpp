// The operations on controls and captions: texts, check marks and the
// items of check-list boxes. Every change is told to the backend; edit
// boxes deliver textChanged after every change.
#include "common/shell/shell_backend.h"

namespace {

// Tells the backend only. Item and check mark changes made by the program end here, with no
// handler delivered.
void changed(ControlState& control) {
  if (shellBackend().controlChanged) shellBackend().controlChanged(*control.owner, &control);
}

// The backend hears of the change before the handler runs, so what is shown already matches the
// model if the handler waits or opens a window. Labels, buttons and the other kinds have their
// text replaced without any event.
void textChangedBy(ControlState& control) {
  changed(control);
  if (control.description->kind == ControlKind::EditBox) deliver(control.description->textChanged);
}

// A null list counts as out of range, so callers pass the result of findControl unchecked. With 3
// items, 0 to 2 pass while -1 and 3 do not.
bool inRange(const ControlState* list, int32_t index) {
  return list && index >= 0 && static_cast<size_t>(index) < list->items.size();
}

}  // namespace

Text getText(Control control) {
  const ControlState* state = findControl(control);
  return state ? state->text : Text();
}

std::string_view viewText(Control control) {
  const ControlState* state = findControl(control);
  return state ? std::string_view(state->text) : std::string_view();
}

// The old text is not compared: setting an equal text still delivers textChanged, so a handler
// that sets its own box's text is entered again.
void setText(Control control, std::string_view text) {
  ControlState* state = findControl(control);
  if (!state) return;
  state->text.assign(text);
  textChangedBy(*state);
}

// Growing the capacity can move the buffer, so take any view from viewText again afterwards.
void reserveText(Control box, std::size_t bytes) {
  ControlState* state = findControl(box);
  if (state) state->text.reserve(bytes);
}

void setText(const WindowDescription& window, std::string_view caption) {
  WindowInstance* instance = findInstance(window);
  if (!instance) return;
  instance->caption.assign(caption);
  // The null control tells the backend that the caption changed.
  if (shellBackend().controlChanged) shellBackend().controlChanged(*instance, nullptr);
}

void appendText(Control box, std::string_view text) {
  ControlState* state = findControl(box);
  if (!state) return;
  state->text.append(text);
  textChangedBy(*state);
}

bool isChecked(Control box) {
  const ControlState* state = findControl(box);
  return state && state->checked;
}

int32_t itemCount(Control list) {
  const ControlState* state = findControl(list);
  return state ? static_cast<int32_t>(state->items.size()) : 0;
}

Text itemText(Control list, int32_t index) {
  const ControlState* state = findControl(list);
  return inRange(state, index) ? state->items[index].text : Text();
}

int32_t addItem(Control list, std::string_view text) {
  ControlState* state = findControl(list);
  if (!state) return -1;
  state->items.emplace_back().text.assign(text);
  ++state->itemsChanged;
  changed(*state);
  return static_cast<int32_t>(state->items.size() - 1);
}

bool deleteItem(Control list, int32_t index) {
  ControlState* state = findControl(list);
  if (!inRange(state, index)) return false;
  state->items.erase(state->items.begin() + index);
  ++state->itemsChanged;
  changed(*state);
  return true;
}

bool isItemChecked(Control list, int32_t index) {
  const ControlState* state = findControl(list);
  return inRange(state, index) && state->items[index].checked;
}

// Gives true even when the mark already had this value; false means only that there is no such
// list or item.
bool setItemChecked(Control list, int32_t index, bool state) {
  ControlState* control = findControl(list);
  if (!inRange(control, index)) return false;
  control->items[index].checked = state;
  changed(*control);
  return true;
}
