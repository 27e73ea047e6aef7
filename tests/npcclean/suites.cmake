# The sources of Dovrin's suite: the ones both the Linux and the Windows
# build run, and the ones built on POSIX calls (refusals made with chmod,
# an edit seen through POSIX file times) that only Linux runs.
set(NPCCLEAN_TEST_SOURCES dovrin_runs.cpp dovrin_blocked_test.cpp dovrin_backup_test.cpp
    dovrin_size_limit_test.cpp dovrin_texts_test.cpp dovrin_window_test.cpp
    merchant_list_form_test.cpp merchant_list_test.cpp merchant_text_test.cpp random_letters_test.cpp
    dovrin_stop_test.cpp)
set(NPCCLEAN_POSIX_TEST_SOURCES dovrin_edit_test.cpp dovrin_refusal_test.cpp)
foreach(list NPCCLEAN_TEST_SOURCES NPCCLEAN_POSIX_TEST_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
