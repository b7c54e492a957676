# The vector-code check, run by ctest as "vector_code":
#   cmake -DSOURCE_DIR=<tree> [-DEXCLUDE=<folder>] -P CheckVectorCode.cmake
# The tree's vector code lives in platform/text only, where every vector
# form has a plain twin that its test compares and QL_NARROW_VECTORS turns
# off (text/vectorforms.h). Anywhere else (tests, fuzz targets and
# benchmarks included) a vector intrinsic header, an intrinsic call, a test
# of the compiler's vector macros, a function compiled for other processor
# features or a question for the processor's features is a fault, named
# with its file and line.
# EXCLUDE names a folder left out (the build tree when it lies in the tree).
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckVectorCode.cmake needs -DSOURCE_DIR=...")
endif()

set(vector_code "#[ \t]*include[ \t]*<[a-z0-9]*intrin\\.h>" "(^|[^A-Za-z0-9_])_mm(256|512)?_[a-z]" "__(SSE|AVX|MMX)[A-Z0-9_]*__"
    "__builtin_cpu_(supports|is)" "target[ \t]*\\([ \t]*\"" "target_clones")
list(JOIN vector_code "|" vector_code)

include(${CMAKE_CURRENT_LIST_DIR}/TreeSources.cmake)
set(faults)
tree_sources(files "*.h" "*.hpp" "*.cpp" "*.cc" "*.c")
foreach(file IN LISTS files)
  if(file MATCHES "^platform/text/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} found REGEX "${vector_code}")
  if(NOT found)
    continue()
  endif()
  read_lines(${SOURCE_DIR}/${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${vector_code}" AND NOT line MATCHES "^[ \t]*//")
      list(APPEND faults "${file}:${number}: vector code outside platform/text \
(use text/vectorbytes.h, vectorcells.h or vectorrows.h)")
    endif()
  endforeach()
endforeach()

report_faults("vector-code fault(s)" ${faults})
