# The sources of the shell's suites that both the Linux and the Windows
# build run: the model and program lifecycle on the headless backend, and
# the views both desktop backends share on a recording backend.
set(SHELL_HEADLESS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/headless_lifecycle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_script_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_windows.cpp)
set(SHELL_VIEW_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/shell_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_windows.cpp)
