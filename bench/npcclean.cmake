# Dovrin's benchmark: preparing and writing a 64 MB merchant list, against
# awk doing the same field cut on the same bytes, plus its peak memory.
if(TARGET npcclean AND TARGET shell_headless)
  add_executable(npcclean_bench ${CMAKE_CURRENT_LIST_DIR}/npcclean_bench.cpp)
  target_link_libraries(npcclean_bench PRIVATE
    npcclean shell_headless test_support benchmark::benchmark)
endif()
