# Kestrane's item picker on offscreen Qt against the 16 ms frame: opened
# over 20,000 records, and a search keystroke over 20,000 names.
if(TARGET setconv AND TARGET item_table_writer AND TARGET shell_qt_testing)
  add_executable(setconv_bench ${CMAKE_CURRENT_LIST_DIR}/setconv_bench.cpp)
  target_link_libraries(setconv_bench PRIVATE
    setconv shell_qt_testing test_support item_table_writer Qt6::Test benchmark::benchmark)
endif()
