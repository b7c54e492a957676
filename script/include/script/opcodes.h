// The instruction set of the script machine: one opcode byte, then the
// operands packed without alignment (bytes, little-endian 32-bit integers,
// 32-bit and 64-bit floats). Code addresses are offsets within the code.
#pragma once

#include <cstdint>

namespace ql::script {

enum class Opcode : uint8_t {
  kPushImm = 1,
  kPushVar = 3,
  kPushLocal = 4,
  kPushParamRef = 5,
  kPushParam = 6,
  kPop = 7,
  kStoreVar = 8,
  kStoreLocal = 9,
  kStoreParam = 10,
  kAdd = 11,
  kSub = 12,
  kMul = 13,
  kDiv = 14,
  kPow = 15,
  kNeg = 16,
  kMod = 17,
  kNot = 18,
  kAnd = 19,
  kOr = 20,
  kCmpEq = 21,
  kCmpNe = 22,
  kCmpLt = 23,
  kCmpGt = 24,
  kCmpLe = 25,
  kCmpGe = 26,
  kJmp = 27,
  kJmpFalse = 28,
  kJmpTrue = 29,
  kCallBuiltin = 30,
  kEnd = 31,
  kConvert = 32,
  kEnter = 34,
  kLeave = 35,
  kCall = 36,
  kNewLocal = 37,
  kNewLocalArray = 38,
  kFreeLocals = 39,
  kLocalRef = 41,
  kPushResult = 42,
  kStoreResult = 43,
  kReturnFunc = 44,
  kReturnSub = 45,
  kCallDll = 46,
  kOnEvent = 47,
  kOnError = 48,
  kResume = 49,
  kPushCallFrame = 50,
  kOnEventAlt = 51,
};

// The type codes that instructions carry.
enum class OperandType : uint8_t {
  kInteger = 0,
  kLong = 1,
  kSingle = 2,
  kDouble = 3,
  kString = 4,
  kVariant = 5,
};

// The handler settings of On Error and the targets of Resume.
inline constexpr uint32_t kNoHandler = 0xFFFC;
inline constexpr uint32_t kResumeRetry = 0xFFFD;
inline constexpr uint32_t kResumeNext = 0xFFFE;
// The return address of an event handler, where the machine stops.
inline constexpr uint32_t kEventReturnAddress = 0xFFFF;

}  // namespace ql::script
