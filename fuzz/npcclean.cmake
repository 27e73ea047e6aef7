# The merchant list's form check and conversion against the list format's own
# operations and a one-walk conversion; the test merchant_fuzz_smoke runs it
# for about 20 seconds.
add_fuzzer(merchant_fuzz ${CMAKE_CURRENT_LIST_DIR}/merchant_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/npcclean/merchant_text.cpp
  ${PROJECT_SOURCE_DIR}/npcclean/merchant_list_form.cpp
  ${PROJECT_SOURCE_DIR}/common/text/text_scan.cpp
  ${PROJECT_SOURCE_DIR}/common/text/text_split.cpp
  ${PROJECT_SOURCE_DIR}/common/text/text_numbers.cpp
  ${PROJECT_SOURCE_DIR}/common/text/text_search.cpp
  ${PROJECT_SOURCE_DIR}/common/text/text_format.cpp)
add_test(NAME merchant_fuzz_smoke
  COMMAND merchant_fuzz -max_total_time=20 -max_len=4096 -timeout=10
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
