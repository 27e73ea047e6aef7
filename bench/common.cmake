# The text primitives' benchmark: replaceOccurrences and splitAt over 64 MB
# of mixed ASCII and GBK text, against memcpy of the same bytes.
add_executable(text_bench ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp)
target_link_libraries(text_bench PRIVATE common_text benchmark::benchmark)
