// The desktop smoke test: a real program on a virtual X display, driven
// through the X server: its start label pressed (opening a modal picker),
// the picker's done button clicked, Esc sent to the main window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopSmoke, PressStartClickDoneInThePickerThenEscEndsWithExitCodeZero) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool missing";
  const std::string mark =
      (std::filesystem::temp_directory_path() / ("shell-smoke-" + std::to_string(getpid()))).string();
  const std::string command = std::string(SMOKE_SCRIPT) + " '" + SMOKE_PROGRAM + "' '" + mark + "'";
  const int status = std::system(command.c_str());
  std::filesystem::remove(mark);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "90: no window, 91: the press did nothing, 92: the picker took no click";
}

}  // namespace

namespace {

// The screenshot mechanism on the small program: the start window, then,
// after pressing the start label, the picker it opens; both written as
// PNGs at their sizes, and the program ends with exit code 0.
TEST(Screenshots, StartWindowAndThePickerOpenedByItsLabelAreWritten) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("shell-shots-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string command = "QT_QPA_PLATFORM=offscreen SHELL_SMOKE_PICKER=1 SHELL_SCREENSHOT_DIR='" +
                              dir.string() + "' SHELL_SCREENSHOT_PRESS='标签3' '" + SMOKE_PROGRAM +
                              "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(written, (std::vector<std::string>{"shell_smoke_program-主窗口.png",
                                               "shell_smoke_program-选择窗口.png"}));
}

}  // namespace
