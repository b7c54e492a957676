# The file-writes check, run by ctest as "file_writes":
#   cmake -DSOURCE_DIR=<tree> -DALLOW=<list> [-DEXCLUDE=<folder>] -P CheckFileWrites.cmake
# The program's sources (tests, test support, fuzz targets and benchmarks
# aside) open files through the safe open only: a call of open, openat,
# creat, fopen or freopen, or a file stream that writes (std::ofstream,
# std::fstream), is a fault outside the files the allow-list names, each
# with its reason. An entry without a reason, or one whose file no longer
# makes such a call, is a fault too, so that the list stays true.
# EXCLUDE names a folder left out (the build tree when it lies in the tree).
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR OR NOT DEFINED ALLOW)
  message(FATAL_ERROR "CheckFileWrites.cmake needs -DSOURCE_DIR=... -DALLOW=...")
endif()

set(call "(^|[^A-Za-z0-9_.>:])(::)?(open|openat|creat|fopen|freopen)[ \t]*\\(|std::(ofstream|fstream)")

set(faults)
set(allowed)
file(STRINGS ${ALLOW} entries)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT entry MATCHES "^([^ |]+)[ \t]*\\|[ \t]*(.*[^ \t])[ \t]*$")
    list(APPEND faults "${ALLOW}: an entry without its reason: ${entry}")
    continue()
  endif()
  list(APPEND allowed "${CMAKE_MATCH_1}")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/TreeSources.cmake)
tree_sources(files "*.h" "*.cpp" "*.c")
set(calling)
foreach(file IN LISTS files)
  if(file MATCHES "(^|/)tests/" OR file MATCHES "^(testing|fuzz|bench)/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${call}")
  set(hit FALSE)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*//")
      set(hit TRUE)
      break()
    endif()
  endforeach()
  if(NOT hit)
    continue()
  endif()
  list(APPEND calling "${file}")
  if(NOT file IN_LIST allowed)
    list(APPEND faults "${file}: opens a file itself, not through the safe open (ql::OpenWritableFile)")
  endif()
endforeach()
foreach(file IN LISTS allowed)
  if(NOT file IN_LIST calling)
    list(APPEND faults "${ALLOW}: ${file} opens no file itself any more: its entry goes")
  endif()
endforeach()

report_faults("file-writes fault(s)" ${faults})
