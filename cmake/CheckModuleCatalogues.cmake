# Checks that the default global INI file (INI) lists the delivered modules
# in its catalogues: the comms modules (COMMS_MODULES, comma-separated) under
# "CommsList", the emulation modules (EMULATION_MODULES) under "EmulList" and
# the file-transfer modules (TRANSFER_MODULES) under "FileXferList", each
# with a description, and no other module there.

cmake_minimum_required(VERSION 3.20)

file(STRINGS ${INI} lines)
set(section "")
set(listed_CommsList)
set(listed_EmulList)
set(listed_FileXferList)
set(catalogues CommsList EmulList FileXferList)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[(.*)\\]$")
    set(section ${CMAKE_MATCH_1})
  elseif(line MATCHES "^([^=]+)=(.*)$" AND section IN_LIST catalogues)
    if(CMAKE_MATCH_2 STREQUAL "")
      message(SEND_ERROR "${INI}: [${section}] ${CMAKE_MATCH_1} has no description")
    endif()
    list(APPEND listed_${section} ${CMAKE_MATCH_1})
  endif()
endforeach()

function(check_catalogue section built)
  string(REPLACE "," ";" built "${built}")
  foreach(module IN LISTS built)
    if(NOT module IN_LIST listed_${section})
      message(SEND_ERROR "${INI}: [${section}] does not list the module ${module}")
    endif()
  endforeach()
  foreach(module IN LISTS listed_${section})
    if(NOT module IN_LIST built)
      message(SEND_ERROR "${INI}: [${section}] lists ${module}, which the build does not deliver")
    endif()
  endforeach()
endfunction()

check_catalogue(CommsList "${COMMS_MODULES}")
check_catalogue(EmulList "${EMULATION_MODULES}")
check_catalogue(FileXferList "${TRANSFER_MODULES}")
