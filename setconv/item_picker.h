// The item picker: one modal window per suit, listing the equipment items
// of the item table, narrowed by a search text, in which the operator
// ticks the items that belong to the suit.
#pragma once

#include "common/shell/shell.h"

extern const WindowDescription itemPickerWindow;

extern const Control selectAllBox;  // 选择框1, "全选"
extern const Control searchBox;     // 编辑框2
extern const Control gatheringBox;  // 编辑框1, hidden: collects the ticked names
extern const Control doneButton;    // 按钮1, "选择完毕"
extern const Control itemList;      // 选择列表框1

// Opens the picker of the current suit (the suit counter's), modally over
// the main window, and returns when it is gone. Its done button stores the
// ticked names as the suit's item text, closes the picker and then calls
// `whenDone`; Esc closes it without either.
//   openItemPicker(advanceRun);
void openItemPicker(Handler whenDone);
