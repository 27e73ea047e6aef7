// The shell tests' program: descriptions shaped like the tools' main
// window and item picker, with handlers that log and call the behaviour
// a test has chosen.
#include "tests/shell/test_windows.h"

#include "common/shell/shell.h"

namespace {

// Turns events in two described windows into entries of one shared log, so a test can compare the
// order in which things happened. The control tables name the handlers, and some of these go
// through logged(), which writes the entry first and then runs what the test chose in behaviour().
// Whatever that choice sets off, such as a modal wait, is therefore logged after the event that
// caused it; with nothing chosen, only the entry remains.
void logged(const char* what, Handler then) {
  eventLog().push_back(what);
  if (then) then();
}

void onMainCreated() { logged("created main", behaviour().mainCreated); }
void onStart() { logged("press start", behaviour().startPressed); }
void onExit() {
  eventLog().push_back("press exit");
  endProgram(0);
  // Appears in the log only if endProgram returns to its caller, so a test can tell whether the
  // handler ran on.
  eventLog().push_back("after endProgram");
}
void onPickerCreated() { logged("created picker", behaviour().pickerCreated); }
void onDone() { logged("done", behaviour().donePressed); }
void onSearchChanged() { eventLog().push_back("search changed"); }
// The box is read while the handler runs, so the entry records the state a click handler sees.
void onAllClicked() { eventLog().push_back(isChecked(pickerAll) ? "all on" : "all off"); }
void onBufferChanged() { eventLog().push_back("buffer changed"); }

// The names must match the Control constants in the header. They are unique only within a window:
// 标签1 is the exit label here and a plain caption in the picker. 编辑框2 starts at 656, beyond the
// window's width of 253.
const ControlDescription mainControls[] = {
    {.name = "标签2", .kind = ControlKind::Label, .left = 32, .top = 8, .width = 168, .height = 24,
     .text = "Test", .textColour = Rgb{255, 255, 255}, .background = Rgb{37, 37, 37},
     .fontHeight = 14, .horizontal = Align::Centre, .vertical = Align::Centre},
    {.name = "编辑框1", .kind = ControlKind::EditBox, .left = 16, .top = 48, .width = 224,
     .height = 160, .multiLine = true, .readOnly = true},
    {.name = "标签3", .kind = ControlKind::Label, .left = 16, .top = 224, .width = 88, .height = 40,
     .text = "开始转换", .background = Rgb{0, 106, 193}, .horizontal = Align::Centre,
     .vertical = Align::Centre, .leftButtonPressed = onStart},
    {.name = "标签1", .kind = ControlKind::Label, .left = 152, .top = 224, .width = 88,
     .height = 40, .text = "退出程序", .background = Rgb{0, 106, 193},
     .horizontal = Align::Centre, .vertical = Align::Centre, .leftButtonPressed = onExit},
    {.name = "编辑框2", .kind = ControlKind::EditBox, .left = 656, .top = 496, .width = 48,
     .height = 32, .multiLine = true, .textChanged = onBufferChanged},
};

const ControlDescription pickerControls[] = {
    {.name = "选择框1", .kind = ControlKind::CheckBox, .left = 112, .top = 480, .width = 56,
     .height = 16, .text = "全选", .clicked = onAllClicked},
    {.name = "标签1", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 56, .height = 16,
     .text = "查找物品", .vertical = Align::Centre},
    {.name = "编辑框2", .kind = ControlKind::EditBox, .left = 0, .top = 16, .width = 176,
     .height = 20, .sunkenFrame = true, .textChanged = onSearchChanged},
    {.name = "编辑框1", .kind = ControlKind::EditBox, .left = 176, .top = 512, .width = 80,
     .height = 20},
    {.name = "按钮1", .kind = ControlKind::Button, .left = 0, .top = 472, .width = 96,
     .height = 24, .text = "选择完毕", .clicked = onDone},
    {.name = "选择列表框1", .kind = ControlKind::CheckListBox, .left = 0, .top = 40, .width = 176,
     .height = 432},
};

void setUpTestProgram() {
  // The log outlives a run, so without this the entries of an earlier run would stand before the
  // new ones.
  eventLog().clear();
  setExitRoutine([] { eventLog().push_back("exit"); });
}

}  // namespace

const WindowDescription testMain{.name = "主窗口", .caption = "", .width = 253, .height = 284,
                                 .background = Rgb{37, 37, 37}, .created = onMainCreated,
                                 .controls = mainControls};

const WindowDescription testPicker{.name = "选择窗口", .caption = "选择套装内的物品",
                                   .width = 183, .height = 530, .border = Border::Fixed,
                                   .created = onPickerCreated,
                                   .controls = pickerControls};

const ProgramDescription testProgram{setUpTestProgram, &testMain};

std::vector<std::string>& eventLog() {
  static std::vector<std::string> log;
  return log;
}

TestBehaviour& behaviour() {
  // Handlers read this at the moment of their event, so a change made during a run counts from the
  // next event on.
  static TestBehaviour chosen;
  return chosen;
}

void fillPickerList(int count) {
  // Deletes from the end so that the indexes still to come stay valid: three items go as 2, 1, 0.
  // An empty list starts at -1 and skips the loop.
  for (int32_t i = itemCount(pickerList) - 1; i >= 0; --i) deleteItem(pickerList, i);
  for (int i = 0; i < count; ++i) addItem(pickerList, "\xCE\xEF\xC6\xB7" + std::to_string(i));  // 物品
}

void openPickerAndLogTheWait() {
  loadWindow(testPicker, true);
  eventLog().push_back("wait over");
}
