// The fixture of the suites that run the shell's test program on a
// backend: the test windows' behaviour chosen afresh for each test, and a
// directory for the program to run in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
};
