// The desktop smoke test: a real program on a virtual X display, its
// start label pressed with the mouse and Esc sent through the X server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopSmoke, PressTheStartLabelThenEscEndsWithExitCodeZero) {
  if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool missing";
  const std::string mark =
      (std::filesystem::temp_directory_path() / ("shell-smoke-" + std::to_string(getpid()))).string();
  const std::string command = std::string(SMOKE_SCRIPT) + " '" + SMOKE_PROGRAM + "' '" + mark + "'";
  const int status = std::system(command.c_str());
  std::filesystem::remove(mark);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "90: no window, 91: the press did nothing";
}

}  // namespace
