// main() for GoogleTest programs that drive the Qt backend: the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, one QApplication.
#include <gtest/gtest.h>

#include "common/qt/shell_qt_testing.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ensureQtApplication();
  return RUN_ALL_TESTS();
}
