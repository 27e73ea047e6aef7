# The Qt Widgets backend of the shipped programs (shell_qt), with the
# in-process runs that tests use to drive real widgets.
add_library(shell_qt STATIC
  qt_backend.cpp
  qt_checklist_model.cpp
  qt_message_box.cpp
  qt_mirror.cpp
  qt_program.cpp
  qt_screenshots.cpp
  qt_testing.cpp
  qt_widgets.cpp
  qt_window_build.cpp)
target_link_libraries(shell_qt PUBLIC common_shell Qt6::Widgets)

# main() for Qt test programs: offscreen platform, one QApplication.
add_library(shell_qt_test_main STATIC qt_test_main.cpp)
target_link_libraries(shell_qt_test_main PUBLIC shell_qt GTest::gtest)

# Environment for ctest runs of Qt tests: LeakSanitizer ignores what the
# system libraries under Qt keep. Use as
#   gtest_discover_tests(t DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${SHELL_QT_TEST_ENVIRONMENT}")
set(SHELL_QT_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/qt_lsan.supp"
    CACHE INTERNAL "Environment for tests that run Qt")
