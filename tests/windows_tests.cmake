# The suites of the Windows build, run under wine: the text primitives and
# the GBK codec, the Windows file layer with its fault table, the headless
# shell and the views both desktop backends share, the item-table reader
# on committed tables, and Dovrin and Talmere on the headless backend, Kestrane's refusals that need no item table;
# all three tools given a sparse input file beyond the text file limit;
# the three programs on the desktop, and Kestrane's Chinese message box in
# an English locale; and, on the build host, checks that read the built
# programs (tests/windows/program_file_tests.cmake). Left out:
# suites built on POSIX calls (the POSIX file layer's tests, fault helpers
# and refusal tests that use chmod or the POSIX call table), on pxlib (the
# catalogue and Kestrane's runs, whose item tables pxlib writes) and on Qt.
set(TESTS ${CMAKE_CURRENT_LIST_DIR})

# One test per suite: each program start under wine costs a good part of
# a second, so the suite's cases run in one process (and the emulator runs
# it, as for every add_test of a target when cross-compiling). The suite
# `target` is built from the sources after SOURCES, linked with the
# libraries after LIBRARIES and GoogleTest's main.
function(add_windows_suite target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES LABELS windows)
endfunction()

add_library(test_support STATIC ${TESTS}/support/server_dir.cpp ${TESTS}/support/backup_dir.cpp
            ${TESTS}/support/file_calls.cpp ${TESTS}/support/files_testing.cpp
            ${TESTS}/support/sparse_file.cpp)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(test_support PUBLIC common_files)

add_library(test_headless STATIC ${TESTS}/support/headless_script.cpp)
target_include_directories(test_headless PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(test_headless PUBLIC shell_headless)

add_library(test_play STATIC ${TESTS}/support/play.cpp)
target_include_directories(test_play PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(test_play PUBLIC test_headless GTest::gtest)

foreach(dir common shell npcclean monconv setconv)
  include(${TESTS}/${dir}/suites.cmake)
endforeach()

add_windows_suite(common_text_tests LIBRARIES common_text SOURCES ${COMMON_TEXT_TEST_SOURCES})

add_windows_suite(common_files_win32_tests
  LIBRARIES common_files test_support
  SOURCES ${COMMON_FILES_TEST_SOURCES} ${COMMON_FILES_WIN32_TEST_SOURCES})

add_windows_suite(shell_headless_tests LIBRARIES test_play SOURCES ${SHELL_HEADLESS_TEST_SOURCES})

# What the desktop backends share (the shell's views), on a recording backend.
add_windows_suite(shell_view_tests LIBRARIES common_shell SOURCES ${SHELL_VIEW_TEST_SOURCES})
add_windows_suite(shell_terminal_tests LIBRARIES shell_terminal SOURCES ${SHELL_TERMINAL_TEST_SOURCES})

add_windows_suite(paradox_tests
  LIBRARIES paradox test_support
  SOURCES
    ${TESTS}/paradox/table_files.cpp
    ${TESTS}/paradox/field_text_test.cpp
    ${TESTS}/paradox/fixture_tables_test.cpp
    ${TESTS}/paradox/damaged_header_test.cpp)
target_compile_definitions(paradox_tests PRIVATE
  CATALOGUE_FIXTURES="${TESTS}/paradox/fixtures")

add_windows_suite(npcclean_tests
  LIBRARIES npcclean test_play test_support
  SOURCES ${NPCCLEAN_TEST_SOURCES} ${TESTS}/windows/dovrin_refusal_win32_test.cpp)

add_windows_suite(monconv_keyword_tests LIBRARIES monconv SOURCES ${MONCONV_KEYWORD_TEST_SOURCES})

add_windows_suite(monconv_program_tests
  LIBRARIES monconv test_play test_support
  SOURCES
    ${MONCONV_PROGRAM_TEST_SOURCES}
    ${TESTS}/windows/talmere_names_win32_test.cpp
    ${TESTS}/windows/talmere_stale_temp_win32_test.cpp
    ${TESTS}/windows/talmere_killed_run_win32_test.cpp)

# Kestrane's refusals that need no item table written by pxlib.
add_windows_suite(setconv_tests
  LIBRARIES setconv test_play test_support
  SOURCES ${SETCONV_TEST_SOURCES} ${TESTS}/windows/kestrane_refusal_win32_test.cpp)

# The three programs under wine on a virtual display, played with xdotool.
add_test(NAME windows_smoke
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
          ${TESTS}/windows/smoke.sh $<TARGET_FILE_DIR:Dovrin> ${PROJECT_SOURCE_DIR}/demo
          ${CMAKE_BINARY_DIR}/smoke)
set_tests_properties(windows_smoke PROPERTIES LABELS "windows;desktop" TIMEOUT 300)

# One copy of a tool per program directory: Dovrin.exe started twice in
# one directory, once in another, and Talmere.exe beside it; the
# foreground window read with foreground_program.exe.
add_executable(foreground_program ${TESTS}/windows/foreground_program.cpp)
add_test(NAME windows_one_copy_per_directory
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
          ${TESTS}/windows/one_copy.sh $<TARGET_FILE_DIR:Dovrin> $<TARGET_FILE:foreground_program>
          ${CMAKE_BINARY_DIR}/one_copy)
set_tests_properties(windows_one_copy_per_directory PROPERTIES LABELS "windows;desktop"
                     TIMEOUT 120)

# One claim for the Linux Talmere (of the Linux build, LINUX_PROGRAMS_DIR;
# skipped where it is not built) and Talmere.exe on one server directory:
# each refuses while the other holds it, and runs at once lose no file.
set(LINUX_PROGRAMS_DIR ${PROJECT_SOURCE_DIR}/build/bin CACHE PATH
    "The Linux build's programs, for the tests of a Linux and a Windows copy together")
add_test(NAME windows_and_linux_copies
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
          ${TESTS}/windows/linux_and_windows.sh $<TARGET_FILE_DIR:Talmere> ${LINUX_PROGRAMS_DIR}
          ${PROJECT_SOURCE_DIR}/demo/Mir200 ${CMAKE_BINARY_DIR}/linux_and_windows)
set_tests_properties(windows_and_linux_copies PROPERTIES LABELS "windows;desktop" TIMEOUT 300
                     SKIP_RETURN_CODE 77)

# The terminal mode of Talmere.exe and Dovrin.exe, their standard output
# redirected; the running copy beside it needs the display.
add_test(NAME windows_terminal_mode
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
          ${TESTS}/windows/terminal_mode.sh $<TARGET_FILE_DIR:Dovrin> ${PROJECT_SOURCE_DIR}/demo/Mir200
          ${CMAKE_BINARY_DIR}/terminal_mode)
set_tests_properties(windows_terminal_mode PROPERTIES LABELS "windows;desktop" TIMEOUT 300)

# The host files Talmere.exe replaces keep their mode, and the README's
# xcopy gives their old bytes back.
add_test(NAME windows_file_modes
  COMMAND ${TESTS}/windows/file_modes.sh $<TARGET_FILE_DIR:Talmere> ${PROJECT_SOURCE_DIR}/demo/Mir200
          ${CMAKE_BINARY_DIR}/file_modes)
set_tests_properties(windows_file_modes PROPERTIES LABELS windows TIMEOUT 180)

# Talmere.exe where links were planted in the server directory: the run
# folders planted as links, MonUseItems a link, a link among the files.
add_test(NAME windows_planted_links
  COMMAND ${TESTS}/windows/planted_links.sh $<TARGET_FILE_DIR:Talmere> ${PROJECT_SOURCE_DIR}/demo/Mir200
          ${CMAKE_BINARY_DIR}/planted_links)
set_tests_properties(windows_planted_links PROPERTIES LABELS windows TIMEOUT 180)

# Each replacement of a Talmere.exe run is ReplaceFileW's, as wine's relay
# log shows, with the files converted and their backups kept.
add_test(NAME windows_replace_relay
  COMMAND ${TESTS}/windows/replace_relay.sh $<TARGET_FILE_DIR:Talmere> ${PROJECT_SOURCE_DIR}/demo/Mir200
          ${CMAKE_BINARY_DIR}/replace_relay)
set_tests_properties(windows_replace_relay PROPERTIES LABELS windows TIMEOUT 180)

# Kestrane's Chinese message box under wine in an English locale, shot with
# and without the prefix's font link; the text areas land in
# message_box_font/ as message-linked.png and message-unlinked.png. It
# changes the prefix's registry while it runs, so it runs alone.
set(MESSAGE_BOX_FONT_DIR ${CMAKE_BINARY_DIR}/message_box_font)
file(MAKE_DIRECTORY ${MESSAGE_BOX_FONT_DIR}/screen)
add_test(NAME windows_message_box_font
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -fbdir ${MESSAGE_BOX_FONT_DIR}/screen"
          ${TESTS}/windows/message_box_font.sh $<TARGET_FILE_DIR:Kestrane> ${MESSAGE_BOX_FONT_DIR}
          ${MESSAGE_BOX_FONT_DIR}/screen)
set_tests_properties(windows_message_box_font PROPERTIES LABELS "windows;desktop" TIMEOUT 300
                     RUN_SERIAL ON)

include(${TESTS}/windows/win32_backend_tests.cmake OPTIONAL)
include(${TESTS}/windows/program_file_tests.cmake)
