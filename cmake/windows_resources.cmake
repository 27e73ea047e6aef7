# The resources of the Windows programs, compiled with windres (CMake's RC
# language): add_program_resources(Name "description") gives Name.exe its
# application manifest (resources/program.manifest.in), its icon
# (resources/Name.ico, drawn by resources/make_icons.py) and its version
# information (resources/program.rc.in) with the project's version and
# copyright; add_program_manifest(target) gives a test program that opens
# windows the manifest alone, so it sees the controls the programs see.
#   add_program_resources(Talmere "人形怪装备转换工具")
enable_language(RC)

set(PROGRAM_COMPANY "服务器数据工具项目 (Server data tools)")
set(PROGRAM_COPYRIGHT "© 2026 服务器数据工具项目 (Server data tools)")

# Writes ${name}.manifest into the current binary folder; sets `out` to it.
function(configure_program_manifest name out)
  set(TOOL_NAME ${name})
  set(TOOL_VERSION4 ${PROJECT_VERSION}.0)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/resources/program.manifest.in ${manifest} @ONLY)
  set(${out} ${manifest} PARENT_SCOPE)
endfunction()

function(add_program_resources name description)
  configure_program_manifest(${name} TOOL_MANIFEST)
  set(TOOL_NAME ${name})
  set(TOOL_DESCRIPTION ${description})
  set(TOOL_ICON ${PROJECT_SOURCE_DIR}/resources/${name}.ico)
  set(TOOL_VERSION ${PROJECT_VERSION}.0)
  string(REPLACE "." "," TOOL_VERSION_COMMAS ${TOOL_VERSION})
  set(TOOL_COMPANY ${PROGRAM_COMPANY})
  set(TOOL_COPYRIGHT ${PROGRAM_COPYRIGHT})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/program.rc.in ${rc} @ONLY)
  # windres reads the manifest and the icon; a change to either rebuilds.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TOOL_MANIFEST};${TOOL_ICON}")
  target_sources(${name} PRIVATE ${rc})
endfunction()

function(add_program_manifest target)
  configure_program_manifest(${target} manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "// ${target}: the programs' application manifest.\n1 24 \"${manifest}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
