# The sources of Dovrin's suite: the ones both the Linux and the Windows
# build run, and the ones built on POSIX calls (refusals made with chmod,
# an edit seen through POSIX file times) that only Linux runs.
set(NPCCLEAN_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_blocked_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_backup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_size_limit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/merchant_list_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/merchant_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/merchant_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random_letters_test.cpp)
set(NPCCLEAN_POSIX_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dovrin_refusal_test.cpp)
