# Dovrin's benchmark: a 300 KB merchant list from start-up to the file
# written, against its 5 ms target; a 64 MB list against mawk doing the
# same field cut on the same bytes, plus its peak memory.
if(TARGET npcclean AND TARGET shell_headless)
  add_executable(npcclean_bench ${CMAKE_CURRENT_LIST_DIR}/npcclean_bench.cpp)
  target_link_libraries(npcclean_bench PRIVATE
    npcclean shell_headless test_support benchmark::benchmark)
endif()
