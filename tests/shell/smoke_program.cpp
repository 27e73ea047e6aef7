// A small real program for the desktop smoke test: the shell tests' main
// window on the Qt backend; its start label writes "pressed" into the file
// named by SHELL_SMOKE_MARK.
#include <cstdio>
#include <cstdlib>

#include "common/shell_qt.h"
#include "tests/shell/test_windows.h"

namespace {

void markPressed() {
  const char* mark = std::getenv("SHELL_SMOKE_MARK");
  if (!mark) return;
  if (std::FILE* file = std::fopen(mark, "w")) {
    std::fputs("pressed", file);
    std::fclose(file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  behaviour().startPressed = markPressed;
  return runProgramWithQt(argc, argv, testProgram);
}
