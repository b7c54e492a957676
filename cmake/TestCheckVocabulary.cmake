# The vocabulary check's own test, run by ctest as "vocabulary_fixture":
#   cmake -DCHECK=<CheckVocabulary.cmake> -DWORK_DIR=<empty folder> -P TestCheckVocabulary.cmake
# Writes a small tree into WORK_DIR: a module source that gives shared names
# numbers of its own, one that only uses them, and the two homes that define
# them, one with a message number under two names. The check must fail
# naming each copy by file and line, and nothing else. A second tree gives
# API values to module constants of other names: each copied value is named,
# its uses, other kinds and sizes and a listed coincidence are not; the same
# for the desktop's command ids.
cmake_minimum_required(VERSION 3.25)

foreach(var CHECK WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TestCheckVocabulary.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})

# Runs the check on <tree>, which must fail naming every line of the list
# <expected_var> and none of the list <innocents_var>, and report <count>
# faults; adds to "faults" what it did not say so, and to "said" its output.
function(expect_faults tree expected_var innocents_var count)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    list(APPEND faults "the check passed ${tree}")
  endif()
  foreach(line IN LISTS ${expected_var})
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
      list(APPEND faults "not reported: ${line}")
    endif()
  endforeach()
  foreach(innocent IN LISTS ${innocents_var})
    string(FIND "${output}" "${innocent}" at)
    if(NOT at EQUAL -1)
      list(APPEND faults "reported without a copy: ${innocent}")
    endif()
  endforeach()
  if(NOT output MATCHES "${count} definitions repeat")
    list(APPEND faults "not ${count} faults in ${tree}")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
  set(said "${said}${output}" PARENT_SCOPE)
endfunction()
set(faults)
set(said)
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

set(innocents "uses_test.cpp" "flags.h:1" "flags.h:2" "flags.h:3" "datastream.h" "copies.cpp:11")
expect_faults(${tree} expected innocents 9)

# The values: API headers with cell bits (one composed of two), a message
# and the event flags, and a module that copies them under names of its own.
set(values ${WORK_DIR}/values)
file(WRITE ${values}/kernel/api/include/api/cellattr.h
"inline constexpr uint32_t kCellBold = 0x04;
inline constexpr uint32_t kCellBottomMark = 0x2000;
inline constexpr uint32_t kCellDoubleWidth = 0x10000;
inline constexpr uint32_t kCellContinuation = 0x80000000;
inline constexpr uint32_t kCellRightHalf = kCellDoubleWidth | kCellContinuation;
")
file(WRITE ${values}/kernel/api/include/api/emulationmessages.h
"inline constexpr uint32_t kEmMsgGetCursor = 8432;
inline constexpr uint32_t kEmMsgWindowSize = 40;
")
file(WRITE ${values}/kernel/api/include/api/eventflags.h
"inline constexpr uint32_t kEventFlagHostInput = 2;
")
file(WRITE ${values}/emulation/newmodule/src/values.cpp
"#include <cstdint>
namespace ql {
constexpr uint32_t kMine = 0x80010000;
  static constexpr uint32_t kDotted = 0x2000;
constexpr int32_t kCursorQuery = 8432;
void Start(Session& s) { s.EventEnable(kHostData, 1); }
void Stop(Session& s) { s.EventEnable(2, 0); }
constexpr uint32_t kWideFirst = kCellDoubleWidth;
constexpr uint32_t kBoldish = 0x04;
constexpr uint16_t kShiftKey = 0x2000;
constexpr size_t kBufferBytes = 0x10000;
constexpr uint32_t kDecimalBits = 65536;
constexpr int32_t kRows = 40;
void Go(Session& s) { s.EventEnable(kEventFlagHostInput, 1); s.EventEnable(ql::kEventFlagHostInput, 0); }
// constexpr uint32_t kCommented = 0x80010000;
}  // namespace ql
")
set(value_expected
  "emulation/newmodule/src/values.cpp:3: cell attribute bit under a name of its own (use kCellRightHalf)"
  "emulation/newmodule/src/values.cpp:4: cell attribute bit under a name of its own (use kCellBottomMark)"
  "emulation/newmodule/src/values.cpp:5: message number under a name of its own (use kEmMsgGetCursor)"
  "emulation/newmodule/src/values.cpp:6: event flag"
  "emulation/newmodule/src/values.cpp:7: event flag")
# Outside the modules, and a listed coincidence, a value is no copy.
file(WRITE ${values}/kernel/gui/src/painter.cpp
"constexpr uint32_t kPainterEdges = 0x80010000;
")
file(WRITE ${values}/emulation/base/include/emulbase/sequenceindex.h
"  static constexpr uint32_t kPlainValid = 0x10000;
  static constexpr uint32_t kOtherBit = 0x10000;
")
list(APPEND value_expected "emulation/base/include/emulbase/sequenceindex.h:2: cell attribute bit")
# The desktop's command ids: a copy under another name is named, a size
# and the menu editor's listed popup ids are not.
file(WRITE ${values}/desktop/include/desktop/commandids.h
"inline constexpr int kCmdFileNew = 2001;
inline constexpr int kCmdEditCopy = 2011;
")
file(WRITE ${values}/desktop/src/states.cpp
"constexpr int kEditCopy = 2011;
constexpr size_t kReadBlock = 2011;
constexpr int kCopyMenuItem = kCmdEditCopy;
enum SessionCommand : int {
  kFileNew = 2001,
  kFileCount = 3,
};
")
file(WRITE ${values}/desktop/include/desktop/dialogs/editmenudialog.h
"inline constexpr int kInsertAfterId = 2001;
")
list(APPEND value_expected "desktop/src/states.cpp:1: command id under a name of its own (use kCmdEditCopy"
                           "desktop/src/states.cpp:5: command id under a name of its own (use kCmdFileNew")

set(value_innocents "values.cpp:8:" "values.cpp:9:" "values.cpp:10:" "values.cpp:11:" "values.cpp:12:"
                     "values.cpp:13:" "values.cpp:14:" "values.cpp:15:" "painter.cpp" "sequenceindex.h:1:" "kernel/api"
                     "states.cpp:2:" "states.cpp:3:" "states.cpp:6:" "editmenudialog.h" "commandids.h:")
expect_faults(${values} value_expected value_innocents 8)

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\nThe check said:\n${said}")
endif()
message(STATUS "vocabulary check: every copy and copied value named, no use reported")
