# The sources of the shell's suites that both the Linux and the Windows
# build run: the model and program lifecycle on the headless backend, and
# the views both desktop backends share on a recording backend, the
# terminal mode's output.
set(SHELL_HEADLESS_TEST_SOURCES headless_lifecycle_test.cpp headless_controls_test.cpp run_account_test.cpp
    headless_script_test.cpp test_windows.cpp)
set(SHELL_VIEW_TEST_SOURCES shell_view_test.cpp test_windows.cpp)
set(SHELL_TERMINAL_TEST_SOURCES terminal_output_test.cpp)
foreach(list SHELL_HEADLESS_TEST_SOURCES SHELL_VIEW_TEST_SOURCES SHELL_TERMINAL_TEST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
