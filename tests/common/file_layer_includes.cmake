# The file layer's includes, run as a test (cmake -DSOURCE_DIR=... -P):
# the call table and the headers that bring it along are private to
# common/files, reached from elsewhere only through tests/support; files.h,
# the header the tools include, does not bring it along; and no two
# files of common/files include each other, directly or on the way.
cmake_minimum_required(VERSION 3.20)

set(private_headers
  common/files/file_system.h common/files/host_calls.h common/files/backup_steps.h
  common/files/replace_steps.h)
set(private_folders common/files/posix/ common/files/win32/)

# The project headers `file` includes, as paths from the source folder.
function(includes_of file out)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND found "${header}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(is_private header out)
  set(private FALSE)
  if(header IN_LIST private_headers)
    set(private TRUE)
  endif()
  foreach(folder IN LISTS private_folders)
    string(FIND "${header}" "${folder}" at)
    if(at EQUAL 0)
      set(private TRUE)
    endif()
  endforeach()
  set(${out} ${private} PARENT_SCOPE)
endfunction()

set(failures "")

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.in")
list(FILTER sources EXCLUDE REGEX "^(build[^/]*|\\.git)/")
foreach(file IN LISTS sources)
  string(FIND "${file}" "common/files/" in_layer)
  string(FIND "${file}" "tests/support/" in_support)
  if(in_layer EQUAL 0 OR in_support EQUAL 0)
    continue()
  endif()
  includes_of("${file}" headers)
  foreach(header IN LISTS headers)
    is_private("${header}" private)
    if(private)
      list(APPEND failures "${file} includes the file layer's private ${header}")
    endif()
  endforeach()
endforeach()

# files.h and what it includes, all the way down: none of it private.
set(seen "")
set(pending common/files/files.h)
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST seen OR NOT EXISTS "${SOURCE_DIR}/${header}")
    continue()
  endif()
  list(APPEND seen "${header}")
  is_private("${header}" private)
  if(private)
    list(APPEND failures "files.h brings along the private ${header}")
  endif()
  includes_of("${header}" headers)
  list(APPEND pending ${headers})
endwhile()

# The include graph of common/files without cycles: files that include no
# file of the layer still left are taken away until none is left; what
# stays holds a cycle.
file(GLOB_RECURSE layer RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/common/files/*.h")
set(left ${layer})
set(progress TRUE)
while(left AND progress)
  set(progress FALSE)
  foreach(header IN LISTS left)
    includes_of("${header}" headers)
    set(blocked FALSE)
    foreach(included IN LISTS headers)
      if(included IN_LIST left)
        set(blocked TRUE)
      endif()
    endforeach()
    if(NOT blocked)
      list(REMOVE_ITEM left "${header}")
      set(progress TRUE)
    endif()
  endforeach()
endwhile()
if(left)
  list(APPEND failures "headers of common/files that include each other: ${left}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The file layer's includes:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "The file layer's includes hold in ${count} files")
