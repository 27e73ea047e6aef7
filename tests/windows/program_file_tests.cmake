# Checks of the built program files, run on the build host (they read the
# .exe, not run it): each program's resources (version information, icon,
# manifest), and that Windows 7 exports every function the programs
# import, with a program importing a Windows 10 function as the case the
# import check must refuse; and that the programs hold none of the test-only
# code (no name of it among their strings), with a suite as the case the
# check must find it in.
find_program(PYTHON3_PROGRAM python3 REQUIRED)

foreach(tool Kestrane Dovrin Talmere)
  add_test(NAME ${tool}_exe_resources
    COMMAND ${PYTHON3_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/exe_resources_check.py
            $<TARGET_FILE:${tool}> ${tool} ${PROJECT_VERSION}
            ${PROJECT_SOURCE_DIR}/resources/${tool}.ico)
  set_tests_properties(${tool}_exe_resources PROPERTIES LABELS windows)
endforeach()

add_test(NAME programs_load_on_windows7
  COMMAND ${PYTHON3_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/win7_imports_check.py
          $<TARGET_FILE:Kestrane> $<TARGET_FILE:Dovrin> $<TARGET_FILE:Talmere>)
set_tests_properties(programs_load_on_windows7 PROPERTIES LABELS windows)

add_executable(win10_import_probe ${CMAKE_CURRENT_LIST_DIR}/win10_import_probe.cpp)
target_link_libraries(win10_import_probe PRIVATE user32)
add_test(NAME windows7_import_check_refuses_win10
  COMMAND ${PYTHON3_PROGRAM} -B ${CMAKE_CURRENT_LIST_DIR}/win7_imports_check.py
          $<TARGET_FILE:win10_import_probe>)
set_tests_properties(windows7_import_check_refuses_win10 PROPERTIES LABELS windows
  PASS_REGULAR_EXPRESSION "USER32.dll!GetDpiForWindow needs Windows 10, version 1607")

add_test(NAME programs_hold_no_test_code_exe
  COMMAND ${PYTHON3_PROGRAM} -B ${TESTS}/shell/no_test_code_check.py --strings
          $<TARGET_FILE:Kestrane> $<TARGET_FILE:Dovrin> $<TARGET_FILE:Talmere>)
add_test(NAME no_test_code_check_finds_the_scripted_operator_exe
  COMMAND ${PYTHON3_PROGRAM} -B ${TESTS}/shell/no_test_code_check.py --strings
          $<TARGET_FILE:shell_headless_tests>)
set_tests_properties(programs_hold_no_test_code_exe no_test_code_check_finds_the_scripted_operator_exe
  PROPERTIES LABELS windows)
set_tests_properties(no_test_code_check_finds_the_scripted_operator_exe PROPERTIES
  PASS_REGULAR_EXPRESSION "shell_headless_tests.exe: tick item.*click check box")
