# The sources of Talmere's suites: the keyword rewrite, and the program
# suite's sources that both the Linux and the Windows build run, and the
# ones only Linux runs (Linux file names, faults and a killed run made
# with POSIX calls).
set(MONCONV_KEYWORD_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/keyword_table_test.cpp)
set(MONCONV_PROGRAM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/talmere_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_start_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_conversion_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_blocked_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_size_limit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_target_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_backup_test.cpp)
set(MONCONV_POSIX_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/talmere_names_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_failure_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/talmere_crash_test.cpp)
