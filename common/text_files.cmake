# common_text: the text primitives, the GBK codec, host paths and the file
# layer. Only the GBK codec uses Qt (Core's converters).
add_library(common_text STATIC
  text_scan.cpp
  text_split.cpp
  text_numbers.cpp
  text_search.cpp
  text_format.cpp
  gbk.cpp
  host_paths.cpp
  file_system.cpp
  file_read.cpp
  file_rewrite.cpp
  file_search.cpp
  large_pages.cpp
)
target_include_directories(common_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(common_text PUBLIC Qt6::Core)
