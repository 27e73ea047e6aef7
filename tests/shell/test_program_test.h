// The fixture of the suites that run the shell's test program on a
// backend: the test windows' behaviour chosen afresh for each test, and a
// directory for the program to run in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/test_windows.h"

// The event log as a test writes what it expects.
using Log = std::vector<std::string>;

class TestProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { behaviour() = TestBehaviour{}; }
  void TearDown() override { behaviour() = TestBehaviour{}; }
  std::string dir = std::filesystem::temp_directory_path().string();

  // Esc in any control of the main window ends the program normally, its
  // exit routine run: `runWithEscIn` runs the program and presses Esc in
  // the control it is given, through the backend, and returns the exit code.
  //   expectEscInAnyControlEnds([this](Control c) { return run([c] { typeEsc(win32WindowOf(c)); }); });
  void expectEscInAnyControlEnds(const std::function<int(Control)>& runWithEscIn) {
    for (Control focus : {mainLog, mainStart}) {
      SCOPED_TRACE(focus.name);
      EXPECT_EQ(runWithEscIn(focus), 0);
      EXPECT_EQ(eventLog(), (Log{"created main", "exit"}));
    }
  }
};
