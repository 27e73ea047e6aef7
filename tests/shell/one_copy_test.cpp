// One copy of a tool per program directory, with the real programs on a
// virtual X display (one_copy.sh): a second start in the same directory
// ends at once with exit code 0, leaves no file, and brings the first
// copy's window to the front, or its modal picker when one is open; a
// copy in another directory and another tool in the same directory run
// side by side.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(OneCopyPerDirectory, SecondStartEndsAndBringsTheFirstToTheFront) {
  if (!onPath("xvfb-run") || !onPath("xdotool") || !onPath("xwininfo"))
    GTEST_SKIP() << "xvfb-run, xdotool or xwininfo missing";
  const std::string command = std::string(ONE_COPY_SCRIPT) + " '" + DOVRIN_PROGRAM + "' '" +
                              TALMERE_PROGRAM + "' '" + PICKER_PROGRAM + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "90: a window did not appear, 91: the second start did not end, 92: its exit code "
         "was not 0, 93: the directory changed, 94: the first copy is gone, 95: its window is "
         "not on top, 96: it has not the keyboard, 97: the other tool did not run beside it, 98: the "
         "picker is not on top with the keyboard";
}

}  // namespace
