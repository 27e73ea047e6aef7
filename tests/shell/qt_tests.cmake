# Qt backend tests on the offscreen platform (the test main chooses it).
add_executable(shell_qt_tests
  qt_backend_test.cpp
  qt_chain_test.cpp
  test_windows.cpp)
target_link_libraries(shell_qt_tests PRIVATE shell_qt_test_main Qt6::Test GTest::gtest)
gtest_discover_tests(shell_qt_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "${SHELL_QT_TEST_ENVIRONMENT}")

# The desktop tests: a small real program driven with xdotool under
# xvfb-run, without a window manager.
add_executable(shell_smoke_program smoke_program.cpp test_windows.cpp)
target_link_libraries(shell_smoke_program PRIVATE shell_qt)
add_executable(shell_smoke_screenshots smoke_program.cpp test_windows.cpp)
target_compile_definitions(shell_smoke_screenshots PRIVATE SMOKE_SCREENSHOTS)
target_link_libraries(shell_smoke_screenshots PRIVATE shell_qt_screenshots)
add_executable(shell_smoke_tests smoke_test.cpp)
target_link_libraries(shell_smoke_tests PRIVATE GTest::gtest_main)
target_compile_definitions(shell_smoke_tests PRIVATE
  SMOKE_PROGRAM="$<TARGET_FILE:shell_smoke_program>"
  SMOKE_SCREENSHOTS="$<TARGET_FILE:shell_smoke_screenshots>"
  SMOKE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/smoke.sh"
  STACKING_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/stacking.sh")
add_dependencies(shell_smoke_tests shell_smoke_program shell_smoke_screenshots)
gtest_discover_tests(shell_smoke_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "${SHELL_QT_TEST_ENVIRONMENT}")

# One copy of a tool per program directory: the real Dovrin (and Talmere
# beside it), and the smoke program with its modal picker open, under
# xvfb-run.
add_executable(one_copy_tests one_copy_test.cpp)
target_link_libraries(one_copy_tests PRIVATE GTest::gtest_main)
target_compile_definitions(one_copy_tests PRIVATE
  ONE_COPY_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/one_copy.sh"
  DOVRIN_PROGRAM="$<TARGET_FILE:Dovrin>" TALMERE_PROGRAM="$<TARGET_FILE:Talmere>"
  PICKER_PROGRAM="$<TARGET_FILE:shell_smoke_program>")
add_dependencies(one_copy_tests Dovrin Talmere shell_smoke_program)
gtest_discover_tests(one_copy_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "${SHELL_QT_TEST_ENVIRONMENT}")

# A script that checks the real programs in copies of the demo server:
# run as SCRIPT BIN_DIR DEMO_MIR200 with the Qt tests' environment, where
# `program` was built; the further arguments are test properties (a
# TIMEOUT among them replaces the 120 seconds).
function(add_program_script_test name program)
  add_test(NAME ${name}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${name}.sh $<TARGET_FILE_DIR:${program}>
            ${PROJECT_SOURCE_DIR}/demo/Mir200)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${SHELL_QT_TEST_ENVIRONMENT}" TIMEOUT 120 ${ARGN})
endfunction()

# The terminal mode of the real Talmere, Dovrin and Kestrane, without a
# display, against their window runs under xvfb-run.
add_program_script_test(terminal_mode Talmere)

# The report lines, --check and the failures that name their cause in the
# terminal mode of the real Talmere and Dovrin, without a display.
add_program_script_test(terminal_report Talmere)

# Kestrane's terminal mode: --convert --picks from an earlier set list or
# a picks file, and its usage errors, without a display.
add_program_script_test(kestrane_terminal Kestrane)

# --check against --convert where the folder of all backups is a link, a
# file, read-only or not writable for the account that runs it.
add_program_script_test(terminal_backups_folder Talmere)

# Talmere and Dovrin started as root in server directories that belong to
# the account nobody: acting with nobody's rights, refused where those
# can not be taken, a planted link, a squatted claim (skipped unless root).
add_program_script_test(owner_rights Talmere SKIP_RETURN_CODE 77)

# The terminal mode's log as a run goes, and a run stopped by SIGINT,
# SIGTERM, a full disk or a closed pipe, in the real Talmere and Dovrin.
add_program_script_test(terminal_stop Talmere TIMEOUT 180)

# The terminal mode's refusals of a directory that is no server's Mir200,
# no display, the locale's encoding, the path separator and usage errors.
add_program_script_test(terminal_conventions Talmere)
