// A temporary server directory made the current directory for the test,
// with the system-call table put back afterwards (by ScopedFaults).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "tests/support/file_calls.h"
#include "tests/support/faults.h"
#include "tests/support/server_dir.h"

class InServerDir : public testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir_ = cwd;
    ASSERT_EQ(chdir(server_.mir200.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previousDir_.c_str()), 0);
  }

  TempServer server_;
  ScopedFaults faults_;

 private:
  std::string previousDir_;
};
