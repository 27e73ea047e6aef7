# The item catalogue of Kestrane, over the Paradox table reader.
add_library(setconv_catalogue STATIC
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp)
target_include_directories(setconv_catalogue PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(setconv_catalogue PUBLIC paradox)
