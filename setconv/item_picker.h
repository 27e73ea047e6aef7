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
