# Start-up: each tool's time from launch to its window on the X display,
# against a minimal Qt window's. Needs xcb to watch the display.
find_path(XCB_INCLUDE_DIR xcb/xcb.h)
find_library(XCB_LIBRARY xcb)
if(XCB_INCLUDE_DIR AND XCB_LIBRARY)
  add_executable(startup_minimal_window startup_minimal_window.cpp)
  target_link_libraries(startup_minimal_window PRIVATE Qt6::Widgets)
  add_executable(startup_bench startup_bench.cpp)
  target_include_directories(startup_bench PRIVATE ${XCB_INCLUDE_DIR})
  target_link_libraries(startup_bench PRIVATE ${XCB_LIBRARY} benchmark::benchmark)
  target_compile_definitions(startup_bench PRIVATE
    STARTUP_BIN_DIR="$<TARGET_FILE_DIR:startup_minimal_window>"
    STARTUP_DEMO_DIR="${PROJECT_SOURCE_DIR}/demo")
  add_dependencies(startup_bench startup_minimal_window Kestrane Dovrin Talmere)
endif()
