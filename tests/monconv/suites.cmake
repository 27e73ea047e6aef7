# The sources of Talmere's suites: the keyword rewrite, and the program
# suite's sources that both the Linux and the Windows build run, and the
# ones only Linux runs (Linux file names, faults and a killed run made
# with POSIX calls).
set(MONCONV_KEYWORD_TEST_SOURCES keyword_table_test.cpp)
set(MONCONV_PROGRAM_TEST_SOURCES talmere_server.cpp talmere_start_test.cpp
    talmere_conversion_test.cpp talmere_edit_test.cpp talmere_blocked_test.cpp
    talmere_size_limit_test.cpp talmere_target_form_test.cpp talmere_backup_test.cpp
    talmere_unchanged_test.cpp talmere_stop_test.cpp)
set(MONCONV_POSIX_TEST_SOURCES talmere_names_test.cpp talmere_failure_test.cpp talmere_crash_test.cpp
    talmere_restore_test.cpp talmere_link_test.cpp talmere_planted_links_test.cpp)
foreach(list MONCONV_KEYWORD_TEST_SOURCES MONCONV_PROGRAM_TEST_SOURCES MONCONV_POSIX_TEST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
