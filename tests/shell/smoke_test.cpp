// The desktop tests: a real program on a virtual X display without a
// window manager, driven through the X server: its start label pressed
// (opening a modal picker), the picker's done button clicked, Esc sent to
// the main window; and the stacking order and keyboard focus around a
// message box, read from the X server.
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

struct MessageCase {
  const char* name;
  const char* picker;   // SHELL_SMOKE_PICKER, or nullptr
  const char* message;  // SHELL_SMOKE_MESSAGE
};

// Dovrin shows its message from the main window's start label; Kestrane
// after its last picker has closed, while that close is still pending.
TEST(DesktopStacking, MessageBoxStandsAboveItsOwnerAndTheKeyboardComesBackAfterIt) {
  if (!onPath("xvfb-run") || !onPath("xdotool") || !onPath("xwininfo"))
    GTEST_SKIP() << "xvfb-run, xdotool or xwininfo missing";
  const MessageCase cases[] = {
      {"from the start label", nullptr, "start"},
      {"after the modal picker closed", "1", "done"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string mark = (std::filesystem::temp_directory_path() /
                              ("shell-stacking-" + std::to_string(getpid()))).string();
    std::string command = "SHELL_SMOKE_MESSAGE=" + std::string(c.message) + " ";
    if (c.picker) command += "SHELL_SMOKE_PICKER=" + std::string(c.picker) + " ";
    command += std::string(STACKING_SCRIPT) + " '" + SMOKE_PROGRAM + "' '" + mark + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::filesystem::remove(mark);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "93: the picker is not on top, 94: no box, 95: the box is not on top, "
           "96: the box has not the keyboard, 97: the keyboard did not come back";
  }
}

}  // namespace

namespace {

// The screenshot mechanism on the small program: the start window, then,
// after pressing the start label, the picker or message box it opens;
// each written as a PNG named alike for every program, and the program
// ends with exit code 0.
TEST(Screenshots, StartWindowAndWhatItsLabelOpensAreWritten) {
  struct Case {
    const char* settings;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"SHELL_SMOKE_PICKER=1", {"shell_smoke_program-main.png", "shell_smoke_program-picker.png"}},
      {"SHELL_SMOKE_MESSAGE=start",
       {"shell_smoke_program-main.png", "shell_smoke_program-message.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("shell-shots-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string command = "QT_QPA_PLATFORM=offscreen " + std::string(c.settings) +
                                " timeout 30 '" + SMOKE_SCREENSHOTS + "' '" + dir.string() +
                                "' '标签3' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(written, c.written);
  }
}

}  // namespace
