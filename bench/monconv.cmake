# Talmere's benchmark: converting 64 MB of monster equipment text against
# GNU sed doing the same sixteen substitutions, and the whole program on
# 2,000 small files against sed -i on the same files.
if(TARGET monconv AND TARGET shell_headless)
  add_executable(monconv_bench ${CMAKE_CURRENT_LIST_DIR}/monconv_bench.cpp)
  target_link_libraries(monconv_bench PRIVATE
    monconv shell_headless test_support benchmark::benchmark)
endif()
