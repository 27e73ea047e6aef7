// Talmere's main window: its description and the controls its handlers
// and the conversion use.
#pragma once

#include "common/shell/shell.h"

// The borderless 253 x 284 main window, the program's start window.
extern const WindowDescription talmereMainWindow;

extern const Control logBox;      // 编辑框1: banner and log lines
extern const Control startLabel;  // 标签3: "开始转换"
extern const Control exitLabel;   // 标签1: "退出程序"
