# The Win32 backend on real windows, in the test process, under wine on a
# virtual display (with the programs' smoke test, after the other suites).
add_executable(shell_win32_tests
  ${CMAKE_CURRENT_LIST_DIR}/win32_backend_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_log_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_look_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_closing_owner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_dpi_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../shell/test_windows.cpp)
target_link_libraries(shell_win32_tests PRIVATE shell_win32_testing GTest::gtest_main)
# With the programs' manifest: the themed (version 6) common controls.
add_program_manifest(shell_win32_tests)
add_test(NAME shell_win32_tests
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
          ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:shell_win32_tests> --gtest_brief=1)
set_tests_properties(shell_win32_tests PROPERTIES LABELS "windows;desktop" TIMEOUT 300)

# The same suite's DPI cases at 150 % (144 DPI), on a screen the picker
# fits at that scale. It changes the prefix's registry while it runs, so
# it runs alone.
add_test(NAME shell_win32_tests_144dpi
  COMMAND xvfb-run -a -s "-screen 0 1600x1200x24"
          ${CMAKE_CURRENT_LIST_DIR}/at_dpi.sh 144 $<TARGET_FILE:shell_win32_tests>
          --gtest_brief=1 --gtest_filter=*Dpi*:*Scale*)
set_tests_properties(shell_win32_tests_144dpi PROPERTIES LABELS "windows;desktop" TIMEOUT 300
                     RUN_SERIAL ON)
