# Qt backend tests on the offscreen platform (the test main chooses it).
add_executable(shell_qt_tests
  qt_backend_test.cpp
  qt_chain_test.cpp
  test_windows.cpp)
target_link_libraries(shell_qt_tests PRIVATE shell_qt_test_main Qt6::Test GTest::gtest)
gtest_discover_tests(shell_qt_tests DISCOVERY_MODE PRE_TEST)
