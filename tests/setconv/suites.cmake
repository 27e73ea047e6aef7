# The sources of Kestrane's program suite: the ones both the Linux and the
# Windows build run (refusals that need no item table), and the ones only
# Linux runs (most of them on item tables written with pxlib).
set(SETCONV_TEST_SOURCES kestrane_size_limit_test.cpp)
set(SETCONV_LINUX_TEST_SOURCES kestrane_server.cpp kestrane_texts_test.cpp suit_mapping_test.cpp
    kestrane_start_test.cpp item_picker_test.cpp kestrane_item_table_test.cpp kestrane_run_test.cpp
    kestrane_backup_test.cpp kestrane_picks_test.cpp)
foreach(list SETCONV_TEST_SOURCES SETCONV_LINUX_TEST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
