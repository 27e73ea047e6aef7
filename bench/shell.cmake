# The check-list box refill under offscreen Qt, against the 16 ms budget
# of one frame.
add_executable(checklist_bench checklist_bench.cpp)
target_link_libraries(checklist_bench PRIVATE shell_qt_testing benchmark::benchmark)
