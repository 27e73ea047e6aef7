// Dovrin's main window: title, log box, start and exit labels, and the
// hidden output buffer box that holds the converted merchant list.
#pragma once

#include "common/shell/shell.h"

// The main window, the start window of Dovrin.
extern const WindowDescription dovrinMainWindow;

// Its controls, by role.
extern const Control titleLabel;       // 标签2
extern const Control logBox;           // 编辑框1
extern const Control startLabel;       // 标签3, "开始转换"
extern const Control exitLabel;        // 标签1, "退出程序"
extern const Control outputBufferBox;  // 编辑框2, outside the visible area
