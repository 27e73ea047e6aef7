# The window shell: the model and API of shell.h (common_shell), the
# headless backend that tests drive with scripts (shell_headless) and the
# Qt Widgets backend of the shipped programs (shell_qt).
add_library(common_shell STATIC
  shell_model.cpp
  shell_lifecycle.cpp
  shell_controls.cpp)
target_include_directories(common_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(common_shell PUBLIC common_text)

add_library(shell_headless STATIC
  shell_actions.cpp
  shell_headless.cpp)
target_link_libraries(shell_headless PUBLIC common_shell)

include(${CMAKE_CURRENT_LIST_DIR}/shell_qt.cmake OPTIONAL)
