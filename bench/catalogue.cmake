# The item-table reader against pxlib on the same 20,000-record table.
if(TARGET setconv_catalogue AND TARGET item_table_writer)
  add_executable(catalogue_bench ${CMAKE_CURRENT_LIST_DIR}/catalogue_bench.cpp)
  target_link_libraries(catalogue_bench PRIVATE
    setconv_catalogue test_support item_table_writer benchmark::benchmark)
endif()
