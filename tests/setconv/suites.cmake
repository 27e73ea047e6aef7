# The sources of Kestrane's program suite: the ones both the Linux and the
# Windows build run (refusals that need no item table), and the ones only
# Linux runs (most of them on item tables written with pxlib).
set(SETCONV_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kestrane_size_limit_test.cpp)
set(SETCONV_LINUX_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suit_mapping_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_start_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_picker_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_item_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_backup_test.cpp)
