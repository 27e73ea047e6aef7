// A small two-window program for the shell's tests: a main window with
// labels and boxes, and a picker-like window that is opened modally. Each
// handler writes what happened into a log the tests compare.
#pragma once

#include <string>
#include <vector>

#include "common/shell/shell.h"

extern const WindowDescription testMain;
extern const WindowDescription testPicker;

// What the handlers did, in order: "created main", "press start", ...
std::vector<std::string>& eventLog();

// Behaviour the test chooses before a run.
struct TestBehaviour {
  Handler mainCreated = nullptr;  // runs inside the main window's created
  Handler startPressed = nullptr;  // the start label's handler
  Handler pickerCreated = nullptr;
  Handler donePressed = nullptr;
};
TestBehaviour& behaviour();

// A start label's handler: opens the picker modally, then logs "wait over"
// once that wait has ended.
//   behaviour().startPressed = openPickerAndLogTheWait;
void openPickerAndLogTheWait();

// Empties the picker's list and fills it with `count` items, "物品0" on.
void fillPickerList(int count);

// setUp clears the log and registers an exit routine that logs "exit".
extern const ProgramDescription testProgram;

inline constexpr Control mainStart{&testMain, "标签3"};
inline constexpr Control mainExit{&testMain, "标签1"};
inline constexpr Control mainLog{&testMain, "编辑框1"};
inline constexpr Control mainBuffer{&testMain, "编辑框2"};
inline constexpr Control pickerSearch{&testPicker, "编辑框2"};
inline constexpr Control pickerAll{&testPicker, "选择框1"};
inline constexpr Control pickerList{&testPicker, "选择列表框1"};
inline constexpr Control pickerDone{&testPicker, "按钮1"};
