# add_tool(Name logicLibrary program header [TERMINAL view viewHeader]
#          DESCRIPTION text), the one way a tool becomes a program on either
# platform: Name's entry is generated from cmake/tool_main.cpp.in and runs
# `program` (declared in `header`, a path from the project root) from
# `logicLibrary`; `text` says in Chinese what the tool does (the Windows
# file description). Without arguments the program opens its window; with
# them it runs its command line (common/shell/terminal_run.h), whose
# --convert drives the TerminalView that `view()` (declared in
# `viewHeader`) gives; a tool without TERMINAL answers only --help and
# --version there. --version gives the project's version.
#   On Linux: Name, on the Qt Widgets backend (shell_qt), and beside it
#   Name_screenshots, which draws its windows into PNG files (not installed).
#   On Windows: Name.exe, on the Win32 backend (shell_win32), a GUI program
#   (WIN32 subsystem, wWinMain through -municode), linked statically and
#   stripped in Release by the toolchain file, with the resources of
#   windows_resources.cmake (manifest, version, icon).
#   Both: installed into the directory given to cmake --install.
#     add_tool(Talmere monconv talmereProgram monconv/talmere_program.h
#              TERMINAL talmereTerminal monconv/talmere_terminal.h
#              DESCRIPTION "人形怪装备转换工具")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
endif()

function(add_tool name library program header)
  cmake_parse_arguments(PARSE_ARGV 4 TOOL "" "DESCRIPTION" "TERMINAL")
  set(TOOL_NAME ${name})
  if(TOOL_TERMINAL)
    list(GET TOOL_TERMINAL 0 view)
    list(GET TOOL_TERMINAL 1 view_header)
    set(TOOL_TERMINAL_INCLUDE "#include \"${view_header}\"")
    set(TOOL_TERMINAL_VIEW "static const TerminalView view = ${view}();\n  return &view;")
  else()
    set(TOOL_TERMINAL_INCLUDE "")
    set(TOOL_TERMINAL_VIEW "return nullptr;  // its work needs its window")
  endif()
  set(TOOL_PROGRAM ${program})
  set(TOOL_HEADER ${header})
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tool_main.cpp.in ${main} @ONLY)
  if(WIN32)
    add_executable(${name} WIN32 ${main})
    target_link_options(${name} PRIVATE -municode)
    target_link_libraries(${name} PRIVATE ${library} shell_win32 shell_terminal)
    add_program_resources(${name} "${TOOL_DESCRIPTION}")
  else()
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library} shell_qt shell_terminal)
    add_screenshot_program(${name} ${library} ${program} ${header})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
