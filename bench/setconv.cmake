# Kestrane's benchmarks: a whole headless run against plain catalogue reads.
if(TARGET setconv AND TARGET item_table_writer AND TARGET shell_headless)
  add_executable(setconv_bench ${CMAKE_CURRENT_LIST_DIR}/setconv_bench.cpp)
  target_link_libraries(setconv_bench PRIVATE
    setconv shell_headless test_support item_table_writer benchmark::benchmark)
endif()
