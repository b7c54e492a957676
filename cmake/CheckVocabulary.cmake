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
# It also compares values: in a module's source (emulation/, comms/,
# transfer/, tests included) a constant given the number of a cell
# attribute or a message of the API headers under a name of its own, and an
# event flag handed to EventEnable by any name but the API's (or as a bare
# number), are faults too, unless the constant is one of the coincidences
# listed below with their reasons; in the desktop, a constant of another
# name with the number of a command id of desktop/commandids.h is one too.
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

include(${CMAKE_CURRENT_LIST_DIR}/TreeSources.cmake)

# Adds to "faults" every line of the files (after the first two arguments)
# that <copier> (line, out_fault, out_name) finds giving a value of the
# vocabulary a name of its own, unless its name is a listed coincidence; only
# files with a line matching <candidates> that the copier finds at fault are
# read whole, for the numbers of the lines.
function(report_copies copier candidates)
  foreach(file IN LISTS ARGN)
    file(STRINGS ${SOURCE_DIR}/${file} found REGEX "${candidates}")
    set(hit FALSE)
    foreach(line IN LISTS found)
      cmake_language(CALL ${copier} "${line}" fault name)
      if(NOT fault STREQUAL "")
        set(hit TRUE)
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
      cmake_language(CALL ${copier} "${line}" fault name)
      if(fault STREQUAL "")
        continue()
      endif()
      coincidence("${file}" "${name}" reason)
      if(reason STREQUAL "")
        string(STRIP "${line}" shown)
        string(REGEX REPLACE ",$" "" shown "${shown}")
        list(APPEND faults "${file}:${line_number}: ${fault}: ${shown}")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# A shared name given a number of its own.
function(named_copy line out_fault out_name)
  set(${out_fault} "" PARENT_SCOPE)
  set(${out_name} "" PARENT_SCOPE)
  foreach(kind pattern IN ZIP_LISTS kinds patterns)
    if(line MATCHES "${pattern}")
      set(${out_fault} "${kind} defined outside the kernel API headers" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

tree_sources(files "*.h" "*.cpp")
set(faults)
# Every file but the homes has its names checked; module sources (the AIDs'
# home too) and the desktop's have their values compared below.
set(named_files)
set(module_files)
set(desktop_files)
set(command_home "desktop/include/desktop/commandids.h")
foreach(file IN LISTS files)
  if(file MATCHES "^(emulation|comms|transfer)/")
    list(APPEND module_files "${file}")
  elseif(file MATCHES "^desktop/" AND NOT file STREQUAL "${command_home}")
    list(APPEND desktop_files "${file}")
  endif()
  set(home FALSE)
  foreach(home_path IN LISTS homes)
    string(FIND "${file}" "${home_path}" at)
    if(at EQUAL 0)
      set(home TRUE)
    endif()
  endforeach()
  if(NOT home)
    list(APPEND named_files "${file}")
  endif()
endforeach()
# ---- values ---------------------------------------------------------------
# The numbers the API headers give their cell attributes and messages, and
# the names of their event flags. Compared are the cell attributes above the
# low byte (the lines, marks, double width, continuation and wide bits the
# display model and the painter read alike for every module; the low byte is
# the attribute index, whose bit values every flag set of a module shares)
# and the messages from 1000 up (below, every count and size shares their
# numbers). Event flags are the numbers 0 to 8, which no value tells apart:
# they are checked where they are used, as EventEnable's first argument.
set(api "kernel/api/include/api")
set(hex_constant "0[xX][0-9A-Fa-f]+")
# Sets <out> to the value of <expression>: a literal, or API names (defined
# before it, <prefix>_<name>) joined by "|"; empty when it is neither.
function(api_value prefix expression out)
  string(REPLACE "|" ";" terms "${expression}")
  set(value 0)
  foreach(term IN LISTS terms)
    string(STRIP "${term}" term)
    if(term MATCHES "^(${hex_constant}|[0-9]+)$")
      math(EXPR value "${value} | ${term}")
    elseif(DEFINED ${prefix}_${term})
      math(EXPR value "${value} | ${${prefix}_${term}}")
    else()
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(cell_values)
if(EXISTS ${SOURCE_DIR}/${api}/cellattr.h)
  file(STRINGS ${SOURCE_DIR}/${api}/cellattr.h definitions REGEX "^inline constexpr uint32_t k[A-Za-z0-9_]+ = ")
  foreach(line IN LISTS definitions)
    if(NOT line MATCHES "^inline constexpr uint32_t (k[A-Za-z0-9_]+) = ([^;]+);$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    api_value(cell "${CMAKE_MATCH_2}" value)
    if(value STREQUAL "")
      continue()
    endif()
    set(cell_${name} ${value})
    if(value GREATER_EQUAL 256 AND NOT DEFINED cell_named_${value})
      set(cell_named_${value} ${name})
    endif()
  endforeach()
endif()
file(GLOB message_headers ${SOURCE_DIR}/${api}/*messages.h)
foreach(header IN LISTS message_headers)
  file(STRINGS ${header} definitions REGEX "^inline constexpr [a-z0-9_]+ k(KernelMsg|EmMsg|CmMsg|DispMsg|FtMsg|AppMsg|EmNotify|ModuleMsg)")
  foreach(line IN LISTS definitions)
    if(line MATCHES "^inline constexpr [a-z0-9_]+ (k[A-Za-z0-9_]+) = (${hex_constant}|[0-9]+);$")
      math(EXPR value "${CMAKE_MATCH_2}" OUTPUT_FORMAT DECIMAL)
      if(value GREATER_EQUAL 1000 AND NOT DEFINED message_named_${value})
        set(message_named_${value} ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
endforeach()
set(event_flags)
if(EXISTS ${SOURCE_DIR}/${api}/eventflags.h)
  file(STRINGS ${SOURCE_DIR}/${api}/eventflags.h definitions REGEX "^inline constexpr uint32_t kEventFlag")
  foreach(line IN LISTS definitions)
    if(line MATCHES "^inline constexpr uint32_t (kEventFlag[A-Za-z0-9_]+) = ")
      list(APPEND event_flags ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()

# The desktop's command ids, defined once in its commandids.h.
if(EXISTS ${SOURCE_DIR}/${command_home})
  file(STRINGS ${SOURCE_DIR}/${command_home} definitions REGEX "^inline constexpr int k[A-Za-z0-9_]+ = [0-9]+;$")
  foreach(line IN LISTS definitions)
    if(line MATCHES "^inline constexpr int (k[A-Za-z0-9_]+) = ([0-9]+);$")
      if(NOT DEFINED command_named_${CMAKE_MATCH_2})
        set(command_named_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
endif()

# The constants of module sources whose values only coincide with the API's:
# "<file>|<names>|<reason>".
set(coincidences
  "emulation/base/include/emulbase/sequenceindex.h|k(MoveNumber|MoveEmptyNumber|PlainValid|PlainEmptyNumber|ShapeValid)|bits of the sequence index's packed move and shape words, never a cell's"
  "emulation/ibm_3270/engine/include/ibm3270/datastream.h|k(Field|Reply)[A-Za-z]+|bits of the 3270 engine's field records and reply modes, never a cell's"
  "emulation/blockmode/termu27/store/include/t27store/field.h|kField[A-Za-z0-9]+|bits of a T27 field's 32-bit flag word, never a cell's"
  "emulation/chars1/wyse/include/wyse/wysememory.h|k(CodeAttributeStart|CodeDrawnLine)|bits of a Wyse page-memory cell code, which the module draws into cells of its own attributes"
  "emulation/hpterm/termhp/include/termhp/hpdisplaymemory.h|kFlag(FieldEnd|Protected)|flag bits of an HP display-memory cell's code, which the module draws into cells of its own attributes"
  "emulation/ibm_5250/term5250/include/term5250/term5250em.h|kStatus[A-Za-z]+|the parts of the 5250 status row a redraw asks for"
  "emulation/ibm_3270/term3270/src/modulemessages.cpp|k(First|Last)RangeMessage|the bounds of the message range the 3270 object answers first, not messages of their own"
  "desktop/include/desktop/dialogs/editmenudialog.h|kInsert(Before|After|Child)Id|the items of the menu editor's own Insert popup, which only the dialog sees")

# Sets <out> to the coincidence's reason when <file>'s <name> is one, else to "".
function(coincidence file name out)
  foreach(entry IN LISTS coincidences)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 listed_file)
    list(SUBLIST parts 1 -1 rest)
    list(POP_BACK rest reason)
    list(JOIN rest "|" names)
    if(file STREQUAL listed_file AND name MATCHES "^(${names})$")
      set(${out} "${reason}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# What a module constant's line copies of the API's values ("" when nothing),
# and the constant's name.
set(constant "(constexpr|const)[ \t]+([A-Za-z0-9_:]+)[ \t]+(k[A-Za-z0-9_]*)[ \t]*=[ \t]*(${hex_constant}|[0-9]+)[uUlL]*[ \t]*([,;}/]|$)")
set(enabled "EventEnable\\([ \t]*([A-Za-z0-9_:]+)")
# Sets "type", "name" and "literal" to those of the constant the line
# defines; "name" is empty when it defines none.
function(read_constant line)
  set(name "" PARENT_SCOPE)
  if(line MATCHES "${constant}")
    set(type "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(name "${CMAKE_MATCH_3}" PARENT_SCOPE)
    set(literal "${CMAKE_MATCH_4}" PARENT_SCOPE)
  endif()
endfunction()
function(copied_value line out_fault out_name)
  set(${out_fault} "" PARENT_SCOPE)
  read_constant("${line}")
  if(NOT name STREQUAL "")
    string(LENGTH "${literal}" length)
    if(length GREATER 10)
      return()
    endif()
    math(EXPR value "${literal}" OUTPUT_FORMAT DECIMAL)
    if(type STREQUAL "uint32_t" AND literal MATCHES "^0[xX]" AND DEFINED cell_named_${value})
      set(${out_fault} "cell attribute bit under a name of its own (use ${cell_named_${value}})" PARENT_SCOPE)
    elseif(DEFINED message_named_${value})
      set(${out_fault} "message number under a name of its own (use ${message_named_${value}})" PARENT_SCOPE)
    endif()
    set(${out_name} "${name}" PARENT_SCOPE)
  elseif(line MATCHES "${enabled}" AND event_flags)
    string(REGEX REPLACE "^.*::" "" argument "${CMAKE_MATCH_1}")
    if(argument MATCHES "^[0-9]" OR (argument MATCHES "^k" AND NOT argument IN_LIST event_flags))
      set(${out_fault} "event flag under a name of its own (use a kEventFlag name of api/eventflags.h)" PARENT_SCOPE)
      set(${out_name} "${argument}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# In the desktop, a constant of an integer type or an enumerator that is a
# command id of commandids.h under another name.
set(enumerator "^[ \t]*(k[A-Za-z0-9_]*)[ \t]*=[ \t]*([0-9]+)[ \t]*(,|$)")
function(copied_command line out_fault out_name)
  set(${out_fault} "" PARENT_SCOPE)
  read_constant("${line}")
  if(name STREQUAL "" AND line MATCHES "${enumerator}")
    set(type "int")
    set(name "${CMAKE_MATCH_1}")
    set(literal "${CMAKE_MATCH_2}")
  endif()
  if(name STREQUAL "")
    return()
  endif()
  if(type MATCHES "^(int|int32_t|wxWindowID)$" AND literal MATCHES "^[0-9]+$" AND DEFINED command_named_${literal})
    set(${out_fault} "command id under a name of its own (use ${command_named_${literal}} of ${command_home})" PARENT_SCOPE)
    set(${out_name} "${name}" PARENT_SCOPE)
  endif()
endfunction()

report_copies(named_copy "k[A-Za-z0-9_]*[ \t]*=[ \t]*[0-9]" ${named_files})
report_copies(copied_value "${constant}|${enabled}" ${module_files})
report_copies(copied_command "${constant}|${enumerator}" ${desktop_files})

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

report_faults("definitions repeat the shared vocabulary; use the names of the kernel API headers (and the desktop's \
commandids.h) instead" ${faults})
message(STATUS "vocabulary: every value defined once")
