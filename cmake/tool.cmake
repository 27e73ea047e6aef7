# add_tool(Name logicLibrary program header DESCRIPTION text), the one way
# a tool becomes a program on either platform: Name's entry is generated
# from cmake/tool_main.cpp.in and runs `program` (declared in `header`, a
# path from the project root) from `logicLibrary`; `text` says in Chinese
# what the tool does (the Windows file description).
#   On Linux: Name, on the Qt Widgets backend (shell_qt), and beside it
#   Name_screenshots, which draws its windows into PNG files (not installed).
#   On Windows: Name.exe, on the Win32 backend (shell_win32), a GUI program
#   (WIN32 subsystem, wWinMain through -municode), linked statically and
#   stripped in Release by the toolchain file, with the resources of
#   windows_resources.cmake (manifest, version, icon).
#   Both: installed into the directory given to cmake --install.
#     add_tool(Talmere monconv talmereProgram monconv/talmere_program.h
#              DESCRIPTION "人形怪装备转换工具")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
endif()

function(add_tool name library program header)
  cmake_parse_arguments(PARSE_ARGV 4 TOOL "" "DESCRIPTION" "")
  set(TOOL_NAME ${name})
  set(TOOL_PROGRAM ${program})
  set(TOOL_HEADER ${header})
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tool_main.cpp.in ${main} @ONLY)
  if(WIN32)
    add_executable(${name} WIN32 ${main})
    target_link_options(${name} PRIVATE -municode)
    target_link_libraries(${name} PRIVATE ${library} shell_win32)
    add_program_resources(${name} "${TOOL_DESCRIPTION}")
  else()
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library} shell_qt)
    add_screenshot_program(${name} ${library} ${program} ${header})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
