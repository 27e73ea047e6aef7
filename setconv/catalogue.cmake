# The item catalogue of Kestrane and the Paradox table reader under it.
add_library(setconv_catalogue STATIC
  ${CMAKE_CURRENT_LIST_DIR}/paradox_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradox_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradox_dates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradox_field_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradox_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp)
target_include_directories(setconv_catalogue PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(setconv_catalogue PUBLIC common_text)
