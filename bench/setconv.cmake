# Kestrane's benchmarks: a whole headless run against plain catalogue reads,
# and the picker's search keystroke on offscreen Qt.
if(TARGET setconv AND TARGET item_table_writer AND TARGET shell_headless AND TARGET shell_qt_testing)
  add_executable(setconv_bench ${CMAKE_CURRENT_LIST_DIR}/setconv_bench.cpp)
  target_link_libraries(setconv_bench PRIVATE
    setconv shell_headless shell_qt_testing test_support item_table_writer Qt6::Test
    benchmark::benchmark)
endif()
