# The vocabulary check's own test, run by ctest as "vocabulary_fixture":
#   cmake -DCHECK=<CheckVocabulary.cmake> -DWORK_DIR=<empty folder> -P TestCheckVocabulary.cmake
# Writes a small tree into WORK_DIR: a module source that gives shared names
# numbers of its own, one that only uses them, and the two homes that define
# them, one with a message number under two names. The check must fail
# naming each copy by file and line, and nothing else.
cmake_minimum_required(VERSION 3.25)

foreach(var CHECK WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TestCheckVocabulary.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
set(tree ${WORK_DIR}/tree)

# Line n of the copies defines the value the n-th expected fault names.
file(WRITE ${tree}/emulation/newmodule/src/copies.cpp
"#include <cstdint>
namespace ql {
constexpr uint32_t kEventFlagHostInput = 2;
inline constexpr uint32_t kCellBold = 0x04;
constexpr uint32_t kReverse = 0x10;
  static constexpr uint8_t kAidEnter = 0x7D;
enum : uint32_t { kPacketRecordEnd = 2 };
constexpr uint32_t kKernelMsgFieldKinds = 63;
constexpr int32_t kMonitorPort = 51277;
constexpr uint8_t kLineDoubled = 0x01 | 0x02 | 0x04;
}  // namespace ql
")
set(expected
  "emulation/newmodule/src/copies.cpp:3: event flag"
  "emulation/newmodule/src/copies.cpp:4: cell attribute bit"
  "emulation/newmodule/src/copies.cpp:5: cell attribute bit"
  "emulation/newmodule/src/copies.cpp:6: AID"
  "emulation/newmodule/src/copies.cpp:7: packet status"
  "emulation/newmodule/src/copies.cpp:8: message number"
  "emulation/newmodule/src/copies.cpp:9: monitor port"
  "emulation/newmodule/src/copies.cpp:10: line attribute bit")

# Uses, comparisons, comments and look-alike names are no copies.
file(WRITE ${tree}/emulation/newmodule/tests/uses_test.cpp
"#include \"api/cellattr.h\"
constexpr int kCellWidth = 10;
constexpr uint32_t kBoldWeight = 700;
// constexpr uint32_t kCellBlink = 0x01;
bool Bold(uint32_t flags) { return (flags & kCellBold) != 0; }
bool Enter(uint8_t aid) { return aid == kAidEnter; }
constexpr uint32_t kMask = kCellBold | kCellReverse;
constexpr char kLineFeed = 0x0A;
")
# A home defines each value, once; a second name for a kernel message's
# number is a fault there too.
file(WRITE ${tree}/kernel/api/include/api/flags.h
"inline constexpr uint32_t kEventFlagHostInput = 2;
inline constexpr uint32_t kCellBold = 0x04;
inline constexpr uint32_t kKernelMsgFieldKinds = 63;
inline constexpr uint32_t kKernelMsgAttributeClasses = 0x3F;
")
list(APPEND expected "kernel/api/include/api/flags.h:4: kKernelMsgAttributeClasses repeats the number 63")
file(WRITE ${tree}/emulation/ibm_3270/engine/include/ibm3270/datastream.h
"inline constexpr uint8_t kAidEnter = 0x7D;
")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(faults)
if(result EQUAL 0)
  list(APPEND faults "the check passed a tree with copies")
endif()
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND faults "not reported: ${line}")
  endif()
endforeach()
foreach(innocent "uses_test.cpp" "flags.h:1" "flags.h:2" "flags.h:3" "datastream.h" "copies.cpp:11")
  string(FIND "${output}" "${innocent}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "reported without a copy: ${innocent}")
  endif()
endforeach()
if(NOT output MATCHES "9 definitions repeat")
  list(APPEND faults "not nine faults")
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\nThe check said:\n${output}")
endif()
message(STATUS "vocabulary check: every copy named, no use reported")
