// A small real program for the desktop tests and, built as
// shell_smoke_screenshots (SMOKE_SCREENSHOTS), for the screenshot test:
// the shell tests' main window on the Qt backend. Its start label writes
// "pressed" into the file named by SHELL_SMOKE_MARK and, with
// SHELL_SMOKE_PICKER set, opens the picker modally with a few items; the
// picker's done button writes "done" there and closes it. SHELL_SMOKE_MESSAGE
// shows a message box where a tool does: "start" from the start label
// (as Dovrin), "done" after the picker's done button has closed the picker
// (as Kestrane after its last suit). SHELL_SMOKE_TOOL names the program,
// so one copy of it runs per program directory.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/qt/shell_qt.h"
#include "common/qt/shell_qt_screenshots.h"
#include "tests/shell/test_windows.h"

namespace {

// Writes `what` into the file named by SHELL_SMOKE_MARK.
void mark(const char* what) {
  const char* path = std::getenv("SHELL_SMOKE_MARK");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fputs(what, file);
    std::fclose(file);
  }
}

void markPressed() { mark("pressed"); }

bool messageOn(const char* when) {
  const char* setting = std::getenv("SHELL_SMOKE_MESSAGE");
  return setting && std::strcmp(setting, when) == 0;
}

void closePicker() {
  mark("done");
  destroyWindow(testPicker);
  if (messageOn("done")) messageBox("\xCD\xEA\xB1\xCF");  // 完毕
}

void openPicker() {
  markPressed();
  if (std::getenv("SHELL_SMOKE_PICKER")) loadWindow(testPicker, true);
  if (messageOn("start")) messageBox("\xCD\xEA\xB1\xCF");
}

void fillPicker() {
  setText(testPicker, "\xC7\xEB\xCE\xAA[\xCA\xD4\xD1\xE9]");  // 请为[试验]
  for (const char* name : {"\xC1\xFA\xCE\xC6\xBD\xA3", "\xC4\xA7\xD5\xC8", "Sword"})
    addItem(pickerList, name);  // 龙纹剑, 魔杖
}

}  // namespace

int main(int argc, char** argv) {
  behaviour().startPressed = openPicker;
  behaviour().pickerCreated = fillPicker;
  behaviour().donePressed = closePicker;
  behaviour().mainCreated = [] { setText(mainLog, "\xB5\xC8\xB4\xFD\xB4\xA6\xC0\xED..."); };  // 等待处理...
#ifdef SMOKE_SCREENSHOTS
  return screenshotProgramMain(argc, argv, "shell_smoke_program", testProgram);
#else
  ProgramDescription program = testProgram;
  program.tool = std::getenv("SHELL_SMOKE_TOOL");
  return runProgramWithQt(argc, argv, program);
#endif
}
