// How the headless backend treats scripts that do not fit the program:
// actions on windows that are not open or controls that do not exist.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/test_windows.h"
#include "common/shell/shell_headless.h"

namespace {

TEST(Script, ActionsOnMissingWindowsOrControlsFail) {
  behaviour() = TestBehaviour{};
  const Control missing{&testMain, "标签9"};
  struct Case {
    Action action;
    const char* expected;  // part of the failure text
  };
  const Case cases[] = {
      {pressLabel(pickerDone), "选择窗口"},
      {pressLabel(missing), "标签9"},
      {clickButton(mainStart), "another kind"},
      {tickItem(pickerList, 0), "选择窗口"},
      {dismissMessage(), "no message box"},
      {pressEsc(testPicker), "not open"},
  };
  const std::string dir = std::filesystem::temp_directory_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action.describe());
    HeadlessRun run = runHeadless(dir, testProgram, {c.action});
    EXPECT_NE(run.failure.find(c.expected), std::string::npos) << run.failure;
  }
}

TEST(Script, ActionsLeftAfterTheProgramEndedFail) {
  behaviour() = TestBehaviour{};
  const std::string dir = std::filesystem::temp_directory_path().string();
  HeadlessRun run = runHeadless(dir, testProgram, {pressEsc(testMain), pressLabel(mainStart)});
  EXPECT_TRUE(run.ended);
  EXPECT_NE(run.failure.find("标签3"), std::string::npos) << run.failure;
}

}  // namespace
