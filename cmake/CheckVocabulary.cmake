# The vocabulary check, run by ctest as "vocabulary":
#   cmake -DSOURCE_DIR=<tree> [-DEXCLUDE=<folder>] -P CheckVocabulary.cmake
# Every event flag, cell or line attribute bit, 3270 AID, packet status,
# message number, terminal mode number and the monitor port is defined once,
# in the kernel API headers (kernel/api/include/api/), the AIDs in the 3270
# engine's data-stream header. Fails, naming file and line, when a source or
# header anywhere else in the tree (tests included) gives one of those names
# a number of its own, or when the API headers give one kernel message,
# application-event code, event flag, notification or mode number two
# names; a file that only uses the shared names passes.
# EXCLUDE names a folder left out (the build tree when it lies in the tree).
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckVocabulary.cmake needs -DSOURCE_DIR=...")
endif()

set(homes "kernel/api/include/api/" "emulation/ibm_3270/engine/include/ibm3270/datastream.h")

set(id "[A-Za-z0-9_]*")
set(number "(0[xX][0-9A-Fa-f]+|[0-9]+)")
set(hex "0[xX][0-9A-Fa-f]+")
# Each rule: what the value is, the names it goes by and the literal it
# would be given, after "=" (not "=="). Attribute bits are written in
# hexadecimal, which keeps counts and sizes named like cells (kCellWidth =
# 10) out of their rules.
set(kinds)
set(patterns)
function(rule kind name literal)
  set(kinds ${kinds} "${kind}" PARENT_SCOPE)
  set(patterns ${patterns} "(^|[^A-Za-z0-9_])${name}[ \t]*=[ \t]*${literal}" PARENT_SCOPE)
endfunction()
rule("event flag" "k${id}(EventFlag|NotifyFlag|InputEvent|FlagClearScreen)${id}" "${number}")
rule("cell attribute bit" "kCell${id}" "${hex}")
rule("cell attribute bit" "kAttr(Blink|Underline|Bold|Dim|Reverse|Overline|StrikeOut|Invisible|Hidden)" "${hex}")
rule("cell attribute bit"
     "k(Blink|Underline|Bold|Faint|Dim|Reverse|Invisible|HiddenBit|HiddenFlag|Overline|StrikeOut|SecondUnderline|DoubleWidth|RightHalf|LeftHalf|TopLeftHalf|TopRightHalf|BottomLeftHalf|BottomRightHalf|CentreLine|BottomMark)(Bit|Flag)?"
     "${hex}")
rule("line attribute bit" "kLine(Double|Wide|NoAttributes)${id}" "${hex}")
rule("AID" "kAid${id}" "${number}")
rule("packet status" "kPacket(Continues|RecordEnd|Block|More|Mode)" "${number}")
rule("message number" "k(KernelMsg|EmMsg|CmMsg|DispMsg|FtMsg|AppMsg|AppMessage|EmNotify|Notify)${id}" "${number}")
rule("mode number" "k(AnsiMode|DecMode)${id}" "${number}")
rule("monitor port" "k${id}" "51277")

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

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults)
foreach(file IN LISTS files)
  set(skip FALSE)
  foreach(home IN LISTS homes)
    string(FIND "${file}" "${home}" at)
    if(at EQUAL 0)
      set(skip TRUE)
    endif()
  endforeach()
  if(file MATCHES "(^|/)CMakeFiles/" OR file MATCHES "^build[^/]*/")
    set(skip TRUE)
  endif()
  if(DEFINED EXCLUDE AND "${SOURCE_DIR}/${file}" MATCHES "^${EXCLUDE}/")
    set(skip TRUE)
  endif()
  if(skip)
    continue()
  endif()
  # A line any rule can match gives a k-name a number; only files with such
  # a line matching a rule are read whole, for the line numbers.
  file(STRINGS ${SOURCE_DIR}/${file} candidates REGEX "k[A-Za-z0-9_]*[ \t]*=[ \t]*[0-9]")
  set(hit FALSE)
  foreach(line IN LISTS candidates)
    foreach(pattern IN LISTS patterns)
      if(line MATCHES "${pattern}")
        set(hit TRUE)
        break()
      endif()
    endforeach()
    if(hit)
      break()
    endif()
  endforeach()
  if(NOT hit)
    continue()
  endif()
  read_lines(${SOURCE_DIR}/${file} lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    foreach(kind pattern IN ZIP_LISTS kinds patterns)
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        string(REGEX REPLACE ",$" "" shown "${shown}")
        list(APPEND faults "${file}:${line_number}: ${kind} defined outside the kernel API headers: ${shown}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

# Within the API headers a kernel-wide number has one name: two names of
# one kind with the same number are a fault too. (Emulation messages are
# left out: a module gives the numbers of its own range its own meanings.)
set(numbered "k(KernelMsg|DispMsg|CmMsg|FtMsg|AppMsg|EventFlag|EmNotify|AnsiMode|DecMode)")
file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/kernel/api/include/api/*.h)
foreach(file IN LISTS headers)
  read_lines(${SOURCE_DIR}/${file} lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^inline constexpr [a-z0-9_]+ (${numbered}[A-Za-z0-9_]*) = (0[xX][0-9A-Fa-f]+|[0-9]+),$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(kind "${CMAKE_MATCH_2}")
    math(EXPR value "${CMAKE_MATCH_3}" OUTPUT_FORMAT DECIMAL)
    if(DEFINED named_${kind}_${value})
      list(APPEND faults "${file}:${line_number}: ${name} repeats the number ${value} of ${named_${kind}_${value}}")
    else()
      set(named_${kind}_${value} "${name}")
    endif()
  endforeach()
endforeach()

if(faults)
  # One fault a line, unwrapped, for editors and greps to find.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} definitions repeat the shared vocabulary; use the names of the "
                      "kernel API headers instead")
endif()
message(STATUS "vocabulary: every value defined once")
