# The sources of the suites of the text primitives and the file layer:
# those both the Linux and the Windows build run (the text primitives and
# the GBK codec; the call table), the ones only Linux runs (the file layer
# on POSIX calls, with its fault table, and the host paths of a Linux
# server directory), and the ones only Windows runs (the file layer on
# Win32 calls, the wide-character paths).
set(COMMON_TEXT_TEST_SOURCES gbk_chars_test.cpp text_split_test.cpp text_numbers_test.cpp
    text_search_test.cpp text_format_test.cpp gbk_test.cpp)
set(COMMON_FILES_TEST_SOURCES file_system_test.cpp run_name_test.cpp path_components_test.cpp)
set(COMMON_FILES_POSIX_TEST_SOURCES host_paths_test.cpp file_read_test.cpp file_rewrite_test.cpp
    file_rewrite_check_test.cpp file_batch_test.cpp file_backup_test.cpp file_search_test.cpp
    run_beside_test.cpp file_unfinished_runs_test.cpp opened_folders_test.cpp)
set(COMMON_FILES_WIN32_TEST_SOURCES win32/gbk_wide_test.cpp win32/file_read_win32_test.cpp
    win32/file_rewrite_win32_test.cpp win32/file_replace_win32_test.cpp
    win32/file_search_win32_test.cpp win32/file_backup_win32_test.cpp win32/run_beside_win32_test.cpp
    win32/opened_folders_win32_test.cpp win32/file_batch_win32_test.cpp)
foreach(list COMMON_TEXT_TEST_SOURCES COMMON_FILES_TEST_SOURCES COMMON_FILES_POSIX_TEST_SOURCES
        COMMON_FILES_WIN32_TEST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
