# Talmere's benchmark: the whole program (headless backend, its own
# process) converting thousands of small monster equipment files, against
# GNU sed -i doing the same sixteen substitutions on the same files.
if(TARGET monconv AND TARGET shell_headless)
  add_executable(talmere_headless ${CMAKE_CURRENT_LIST_DIR}/talmere_headless.cpp)
  target_link_libraries(talmere_headless PRIVATE monconv shell_headless)
  add_executable(monconv_bench ${CMAKE_CURRENT_LIST_DIR}/monconv_bench.cpp)
  target_link_libraries(monconv_bench PRIVATE monconv test_support benchmark::benchmark)
  target_compile_definitions(monconv_bench PRIVATE
    TALMERE_HEADLESS="$<TARGET_FILE:talmere_headless>")
  add_dependencies(monconv_bench talmere_headless)
endif()
