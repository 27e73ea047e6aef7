# The Paradox reader fuzzer, seeded from the catalogue test fixtures; the
# test paradox_fuzz_smoke runs it for about 20 seconds.
set(PARADOX_READER_DIR ${PROJECT_SOURCE_DIR}/setconv/paradox)
add_fuzzer(paradox_fuzz ${CMAKE_CURRENT_LIST_DIR}/paradox_fuzz.cpp
  ${PARADOX_READER_DIR}/paradox_header.cpp
  ${PARADOX_READER_DIR}/paradox_blocks.cpp
  ${PARADOX_READER_DIR}/paradox_dates.cpp
  ${PARADOX_READER_DIR}/paradox_field_text.cpp
  ${PARADOX_READER_DIR}/paradox_table.cpp)
target_link_libraries(paradox_fuzz PRIVATE common_files)
set(PARADOX_SEEDS ${PROJECT_SOURCE_DIR}/tests/paradox/fixtures)
add_test(NAME paradox_fuzz_smoke
  COMMAND sh -c "rm -rf corpus && mkdir corpus && cp \"$1\"/*.DB \"$1\"/corrupt/*.DB corpus/ && \"$2\" -max_total_time=20 -max_len=16384 -timeout=10 corpus"
          sh ${PARADOX_SEEDS} $<TARGET_FILE:paradox_fuzz>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
