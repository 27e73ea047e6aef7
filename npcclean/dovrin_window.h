// Dovrin's main window: title, log box, start and exit labels, and the
// hidden output buffer box that holds the converted merchant list.
#pragma once

#include "common/shell/shell.h"

// The main window, the start window of Dovrin.
extern const WindowDescription dovrinMainWindow;

// Its controls, by role.
Control titleLabel();        // 标签2
Control logBox();            // 编辑框1
Control startLabel();        // 标签3, "开始转换"
Control exitLabel();         // 标签1, "退出程序"
Control outputBufferBox();   // 编辑框2, outside the visible area
