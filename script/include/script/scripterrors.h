// The run-time error numbers of scripts, once: each with its name
// kError…, the key of its text in the language files and the English
// text. Err gives the number; Error$ and the error box the text
// (script/errortable.h), "User defined error" for a number the list lacks.
#pragma once

#include <cstdint>

// A table written as a macro: whoever expands it passes another macro as X, which is called once
// per row with the name, the number, the text's key and the English text, and keeps the columns it
// needs. A new error is therefore one new row. Each row but the last ends in a backslash, and a
// line comment between rows would swallow the rows after it. The numbers rise with gaps, from 76
// straight to 3001, so they cannot serve as array indexes. Nor does a key follow from its number
// or position: 55 has the key ending in 38, between those ending in 41 and 43.
#define QL_SCRIPT_ERRORS(X)                                                                                          \
  X(None, 0, "trerror_cpp_30", "No error")                                                                           \
  X(IllegalCall, 5, "trerror_cpp_31", "Illegal function call")                                                       \
  X(Overflow, 6, "trerror_cpp_32", "Numeric overflow")                                                               \
  X(SubscriptOutOfRange, 9, "trerror_cpp_33", "Subscript out of range")                                              \
  X(DivisionByZero, 11, "trerror_cpp_34", "Division by zero")                                                        \
  X(TypeMismatch, 13, "trerror_cpp_35", "Type mismatch")                                                             \
  X(OutOfStringSpace, 14, "trerror_cpp_out_of_string_space", "Out of string space")                                  \
  X(NoResume, 19, "trerror_cpp_36", "No resume")                                                                     \
  X(ResumeWithoutError, 20, "trerror_cpp_37", "Resume without error")                                                \
  X(BadChannel, 52, "trerror_cpp_39", "Bad file name or number")                                                     \
  X(FileNotFound, 53, "trerror_cpp_40", "File not found")                                                            \
  X(BadFileMode, 54, "trerror_cpp_41", "Bad file mode")                                                              \
  X(FileAlreadyOpen, 55, "trerror_cpp_38", "File already open")                                                      \
  X(DeviceError, 57, "trerror_cpp_43", "Device I/O error")                                                           \
  X(FileAlreadyExists, 58, "trerror_cpp_44", "File already exists")                                                  \
  X(DiskFull, 61, "trerror_cpp_45", "Disk full")                                                                     \
  X(InputPastEnd, 62, "trerror_cpp_46", "Input past eof")                                                            \
  X(BadFileName, 64, "trerror_cpp_47", "Bad file name")                                                              \
  X(TooManyFiles, 67, "trerror_cpp_48", "Too many files")                                                            \
  X(DeviceUnavailable, 68, "trerror_cpp_49", "Device unavailable")                                                   \
  X(PermissionDenied, 70, "trerror_cpp_50", "Permission denied")                                                     \
  X(DiskNotReady, 71, "trerror_cpp_51", "Disk not ready")                                                            \
  X(DiskMediaError, 72, "trerror_cpp_52", "Disk media error")                                                        \
  X(RenameAcrossDisks, 74, "trerror_cpp_53", "Rename across disks")                                                  \
  X(PathFileAccess, 75, "trerror_cpp_54", "Path/file access error")                                                  \
  X(PathNotFound, 76, "trerror_cpp_55", "Path not found")                                                            \
  X(BoundsOrder, 3001, "trerror_cpp_57", "Lower bound > upper bound")                                                \
  X(InEventHandler, 3002, "trerror_cpp_58", "Illegal function call in event handler")                                \
  X(CaptureFile, 3003, "trerror_cpp_59", "Could not open capture file")                                              \
  X(AssertionFailed, 3004, "trerror_cpp_60", "Assertion error")                                                      \
  X(HandlerAlreadyActive, 3005, "trerror_cpp_61", "Event handler already active")                                    \
  X(DdeInitialise, 3006, "trerror_cpp_62", "Could not initialise DDE")                                               \
  X(DdeTerminate, 3007, "trerror_cpp_63", "Could not terminate DDE conversation")                                    \
  X(DdePoke, 3008, "trerror_cpp_64", "DDEPoke failed")                                                               \
  X(DdeRequest, 3009, "trerror_cpp_65", "DDERequest failed")                                                         \
  X(DdeExecute, 3010, "trerror_cpp_66", "DDEExecute failed")                                                         \
  X(DdeAdvise, 3011, "trerror_cpp_67", "DDEAdvise failed")                                                           \
  X(InvalidConversation, 3012, "trerror_cpp_68", "Invalid DDE conversation id")                                      \
  X(ShellFailed, 3013, "trerror_cpp_69", "Shell failed")                                                             \
  X(DateArithmetic, 3014, "trerror_cpp_70", "Only Integers and Longs can be combined with Dates")                    \
  X(ModOfReal, 3015, "trerror_cpp_71", "Only Integers and Longs can be used with Mod")                               \
  X(HostRead, 3016, "trerror_cpp_72", "Host read failed")                                                            \
  X(Underflow, 3017, "trerror_cpp_73", "Numeric underflow")                                                          \
  X(NoEventHandler, 3018, "trerror_cpp_74", "No event handlers active on Wait")                                      \
  X(InvalidDate, 3019, "trerror_cpp_75", "Invalid date")                                                             \
  X(IntegerConversion, 3020, "trerror_cpp_76", "Invalid integer conversion")

namespace ql::script {

// Unscoped, unlike the opcode and operand type enums, so that a constant passes without a cast
// where an int32_t is expected: RaiseError(kErrorInEventHandler) hands over 3002. The fixed 32-bit
// base also lets the type hold a number that has no constant here, which matters because a script
// may set Err to a value of its own. Two rows with one name would not compile, but two rows with
// one number would, so the numbers must be kept distinct by hand.
enum ScriptError : int32_t {
// Joins the prefix to the row's first column: the row of Overflow, 6 becomes "kErrorOverflow = 6,"
// in the enum. The first column must therefore be a bare identifier, not a quoted text. Key and
// English go unused here, yet they must stay as parameters because every row passes four
// arguments. The comma belongs to the replacement, as the rows have none between them; the one
// left after the last row is allowed in an enum.
#define QL_SCRIPT_ERROR_NAME(Ident, Number, Key, English) kError##Ident = Number,
  // The helper's name is passed without parentheses, so it expands only once the list puts a row's
  // arguments behind it. The result runs from kErrorNone = 0 to kErrorIntegerConversion = 3020.
  // The helper is undefined straight after, while the list stays defined for other expansions.
  QL_SCRIPT_ERRORS(QL_SCRIPT_ERROR_NAME)
#undef QL_SCRIPT_ERROR_NAME
};

}  // namespace ql::script
