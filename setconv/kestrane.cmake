# Kestrane: the suit records, the run and the set list, the main window,
# the item picker (logic library setconv) and the program Kestrane.
add_library(setconv STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suit_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conversion_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kestrane_program.cpp)
target_include_directories(setconv PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(setconv PUBLIC common_shell common_files setconv_catalogue)

if(WIN32)
  add_windows_program(Kestrane setconv kestraneProgram setconv/kestrane_program.h)
else()
add_executable(Kestrane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Kestrane PRIVATE setconv shell_qt)
add_screenshot_program(Kestrane setconv kestraneProgram setconv/kestrane_program.h)
install(TARGETS Kestrane RUNTIME DESTINATION .)
endif()
