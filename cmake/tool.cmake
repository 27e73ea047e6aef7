# add_tool(Name logicLibrary program header DESCRIPTION text), the one way
# a tool becomes a program on either platform: Name is built from the
# main.cpp in the folder that calls add_tool (a few lines handing the tool
# to runTool, common/shell/tool_main.h) and `logicLibrary`; `program`
# (declared in `header`, a path from the project root) is its set-up and
# main window, for the screenshot program; `text` says in Chinese what the
# tool does (the Windows file description).
#   On Linux: Name, on the Qt Widgets backend (shell_qt), and beside it
#   Name_screenshots, which draws its windows into PNG files (not installed).
#   On Windows: Name.exe, on the Win32 backend (shell_win32), a GUI program
#   (WIN32 subsystem; main() reads the wide command line), linked statically
#   and stripped in Release by the toolchain file, with the resources of
#   windows_resources.cmake (manifest, version, icon).
#   Both: installed into the directory given to cmake --install; the
#   headless backend's scripted player (tests/support) is in none of them.
#     add_tool(Talmere monconv talmereProgram monconv/talmere_program.h
#              DESCRIPTION "人形怪装备转换工具")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
endif()

function(add_tool name library program header)
  cmake_parse_arguments(PARSE_ARGV 4 TOOL "" "DESCRIPTION" "")
  if(WIN32)
    add_executable(${name} WIN32 main.cpp)
    target_link_libraries(${name} PRIVATE ${library} tool_main)
    add_program_resources(${name} "${TOOL_DESCRIPTION}")
  else()
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${library} tool_main)
    add_screenshot_program(${name} ${library} ${program} ${header})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
