# Test-only Paradox item-table writer on Debian's pxlib.
if(PXLIB_FOUND)
  add_library(item_table_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/item_table_writer.cpp)
  target_include_directories(item_table_writer PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(item_table_writer PUBLIC PkgConfig::PXLIB)
endif()
