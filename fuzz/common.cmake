# The text primitives' fuzzer; the test text_fuzz_smoke runs it for about
# 20 seconds.
set(TEXT_SOURCES_DIR ${PROJECT_SOURCE_DIR}/common/text)
add_fuzzer(text_fuzz ${CMAKE_CURRENT_LIST_DIR}/text_fuzz.cpp
  ${TEXT_SOURCES_DIR}/text_scan.cpp
  ${TEXT_SOURCES_DIR}/text_split.cpp
  ${TEXT_SOURCES_DIR}/text_numbers.cpp
  ${TEXT_SOURCES_DIR}/text_search.cpp
  ${TEXT_SOURCES_DIR}/text_format.cpp)
add_test(NAME text_fuzz_smoke
  COMMAND text_fuzz -max_total_time=20 -max_len=4096 -timeout=10
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
