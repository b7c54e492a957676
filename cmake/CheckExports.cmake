# The exports check, run by ctest as "exports" on a built tree:
#   cmake -DNM=<nm> -DPLATFORM=<libqlplatform.so> -P CheckExports.cmake <library>...
# Fails, listing each symbol, when a deliverable library or plug-in exports a
# C++ symbol (its exports are plain C functions), or when the platform
# library exports a C++ symbol outside its ql:: interface.
cmake_minimum_required(VERSION 3.25)

foreach(var NM PLATFORM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckExports.cmake needs -D${var}=...")
  endif()
endforeach()

# The libraries: the arguments after the script's path.
set(libraries)
set(first -1)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(first EQUAL -1 AND CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first "${i} + 2")
  elseif(NOT first EQUAL -1 AND i GREATER_EQUAL first)
    list(APPEND libraries "${CMAKE_ARGV${i}}")
  endif()
endforeach()
if(NOT libraries)
  message(FATAL_ERROR "CheckExports.cmake: no libraries to check")
endif()

# Sets <out> to the mangled names of the C++ symbols <library> defines and
# exports.
function(exported_cpp_symbols library out)
  execute_process(COMMAND ${NM} -D --defined-only --format=posix ${library}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)_Z[^ \n]*" names "${listing}")
  list(TRANSFORM names STRIP)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(faults)
foreach(library IN LISTS libraries)
  exported_cpp_symbols(${library} names)
  get_filename_component(file ${library} NAME)
  foreach(name IN LISTS names)
    list(APPEND faults "${file}: ${name}")
  endforeach()
endforeach()

# The platform's interface: functions, classes and their vtables and type
# information in namespace ql.
exported_cpp_symbols(${PLATFORM} names)
get_filename_component(file ${PLATFORM} NAME)
foreach(name IN LISTS names)
  if(NOT name MATCHES "^_Z(T[ISVT])?NK?2ql")
    list(APPEND faults "${file}: ${name}")
  endif()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} C++ symbols exported outside the interface:\n  ${text}")
endif()
list(LENGTH libraries count)
message(STATUS "Exports: ${count} deliverable libraries export only their C API")
