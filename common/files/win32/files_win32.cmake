# common_files on Windows: the same operations on the Win32 API, through
# the table of win32_file_system.h.
add_library(common_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/../name_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_file_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_read_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_rewrite_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_batch_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_search_win32.cpp)
