# What the source checks run as cmake -P scripts (CheckVocabulary.cmake,
# CheckFileWrites.cmake, CheckVectorCode.cmake) share: the tree's files and
# their lines. SOURCE_DIR is the tree, EXCLUDE (if defined) a folder left
# out, the build tree when it lies in the tree.

# Sets <out> to the files of SOURCE_DIR that match the globs after it
# ("*.h", "*.cpp" …), relative to SOURCE_DIR, build trees (build*/),
# CMake's own folders and EXCLUDE left out.
function(tree_sources out)
  set(globs)
  foreach(glob IN LISTS ARGN)
    list(APPEND globs ${SOURCE_DIR}/${glob})
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${globs})
  set(kept)
  foreach(file IN LISTS files)
    if(file MATCHES "(^|/)CMakeFiles/" OR file MATCHES "^build[^/]*/")
      continue()
    endif()
    if(DEFINED EXCLUDE AND "${SOURCE_DIR}/${file}" MATCHES "^${EXCLUDE}/")
      continue()
    endif()
    list(APPEND kept "${file}")
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# Sets <out> to the lines of <path>, one list element each: the characters
# a CMake list reads are replaced first (";" by ",", brackets by
# parentheses, "\\" by "/"), none of them part of what is matched.
function(read_lines path out)
  file(READ ${path} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Fails with the faults after <summary> (one a line, unwrapped, for editors
# and greps to find) when there are any, <summary> with their count before
# it ending the report.
function(report_faults summary)
  if(NOT ARGN)
    return()
  endif()
  foreach(fault IN LISTS ARGN)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH ARGN count)
  message(FATAL_ERROR "${count} ${summary}")
endfunction()
