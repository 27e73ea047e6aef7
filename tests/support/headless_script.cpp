// The scripted operator's actions, each a step of the headless backend
// named as a failure names it, and its answer to message boxes: wait for
// the script's dismissMessage.
#include "tests/support/headless_script.h"

#include <utility>

#include "common/shell/shell_backend.h"
#include "common/text/gbk.h"
#include "common/text/gbk_chars.h"

namespace {

// Message boxes dismissed by the script of the run in hand.
int& messagesDismissed() {
  // One count for the whole process, so it outlives a run; `runHeadless` sets it back to zero
  // before the next one.
  static int dismissed = 0;
  return dismissed;
}

// Call it after the state is altered, so that the hook sees the new value; with no hook set,
// nothing is reported.
void changed(ControlState& control) {
  if (shellBackend().controlChanged) shellBackend().controlChanged(*control.owner, &control);
}

// Splits GBK `text` into characters: a lead byte (0x80 or more) takes the
// byte after it.
std::vector<std::string_view> characters(std::string_view text) {
  // The pieces are views into `text`, which must outlive them.
  std::vector<std::string_view> result;
  for (size_t at = 0; at < text.size();) {
    const size_t length = charLengthAt(text, at);
    result.push_back(text.substr(at, length));
    at += length;
  }
  return result;
}

// Each character is a change of its own: the four GBK bytes of "屠龙" give two rounds, with
// `textChanged` delivered once at two bytes and again at four.
void typeInto(ControlState& box, const Text& text) {
  if (box.description->readOnly) return;
  for (std::string_view character : characters(text)) {
    if (!findInstance(*box.owner->description)) return;  // a handler closed the window
    box.text.append(character);
    changed(box);
    deliver(box.description->textChanged);
  }
}

// An action on `control` of `kind`: `act` runs when its window takes input.
Action onControl(std::string description, Control control, ControlKind kind,
                 std::function<void(ControlState&)> act) {
  // The window and control are looked up when the step runs, not when the script is built, so a
  // script may name a window that an earlier step opens. Both lookups come before `takesInput`, so
  // a wrong name is noticed even while the window is blocked.
  return {description, [description, control, kind, act = std::move(act)] {
            WindowInstance& window = windowOfStep(description, control.window);
            ControlState& state = controlOfStep(description, control, kind);
            if (takesInput(window)) act(state);
          }};
}

Action closing(std::string description, const WindowDescription& window) {
  // Holds the address of `window`, so the description must outlive the action.
  return {description, [description, window = &window] {
            WindowInstance& instance = windowOfStep(description, window);
            if (takesInput(instance)) requestClose(instance);
          }};
}

// The box counts as open until the script has dismissed it.
void waitForDismissal(const Text& text) {
  // Used only in the text that names the wait.
  const int level = shellRun().messageBoxesOpen;
  const int dismissedBefore = messagesDismissed();
  // Waits for the count to rise, not for a fixed value: after two dismissals in the run, the next
  // box waits for a third.
  shellBackend().waitUntil([&] { return messagesDismissed() > dismissedBefore; },
                           "the message box \"" + gbkToUtf8ForDisplay(text) + "\" to be dismissed (box " +
                               std::to_string(level) + ")");
}

}  // namespace

Action clickButton(Control button) {
  return onControl("click button " + stepName(button), button, ControlKind::Button,
                   [](ControlState& state) { deliver(state.description->clicked); });
}

Action clickCheckBox(Control box) {
  // The mark flips before `clicked` is delivered, so the handler reads the new state.
  return onControl("click check box " + stepName(box), box, ControlKind::CheckBox, [](ControlState& state) {
    state.checked = !state.checked;
    changed(state);
    deliver(state.description->clicked);
  });
}

Action tickItem(Control list, int index) {
  std::string description = "tick item " + std::to_string(index) + " of " + stepName(list);
  return {description, [description, list, index] {
            WindowInstance& window = windowOfStep(description, list.window);
            ControlState& state = controlOfStep(description, list, ControlKind::CheckListBox);
            // The sign is tested first because a negative index would turn huge in the cast. With
            // three items, 0 to 2 pass and 3 stops the run, even when the window is blocked.
            if (index < 0 || static_cast<size_t>(index) >= state.items.size())
              stopHeadlessRun(description + ": the list has " + std::to_string(state.items.size()) + " items");
            if (!takesInput(window)) return;
            state.items[index].checked = !state.items[index].checked;
            // A tick reaches the backend's hook only; no handler of the description is delivered
            // here.
            changed(state);
          }};
}

Action typeText(Control box, Text gbkText) {
  return onControl("type \"" + gbkToUtf8ForDisplay(gbkText) + "\" into " + stepName(box), box,
                   ControlKind::EditBox, [text = std::move(gbkText)](ControlState& state) { typeInto(state, text); });
}

Action clearText(Control box) {
  return onControl("clear " + stepName(box), box, ControlKind::EditBox, [](ControlState& state) {
    // An empty box has nothing to delete, so no `textChanged` is delivered.
    if (state.description->readOnly || state.text.empty()) return;
    state.text.clear();
    changed(state);
    deliver(state.description->textChanged);
  });
}

Action pressEsc(const WindowDescription& window) { return closing("press Esc in " + stepName(&window), window); }

Action closeWindow(const WindowDescription& window) {
  return closing("close window " + stepName(&window), window);
}

Action dismissMessage() {
  return {"dismiss the message box", [] {
            if (shellRun().messageBoxesOpen == 0) stopHeadlessRun("dismiss the message box: no message box is shown");
            // Releases the wait in `waitForDismissal`, which watches this count.
            ++messagesDismissed();
          }};
}

Text windowText(const WindowDescription& window) {
  const WindowInstance* instance = findInstance(window);
  return instance ? instance->caption : Text();
}

HeadlessRun runHeadless(const std::string& programDir, const ProgramDescription& program,
                        std::vector<Action> script) {
  // Must come before the run starts, since a wait compares against the count it saw on entry.
  messagesDismissed() = 0;
  return runHeadlessAnswering(programDir, program, std::move(script), waitForDismissal);
}
