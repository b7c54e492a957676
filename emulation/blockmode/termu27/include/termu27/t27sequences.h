// The T27 module's host vocabulary: the 69 control functions its dispatch
// table reaches and its six parser states (the host's text, the line
// protocol's state after a received block, and four states that take every
// byte: the status-line load, the two function-key loads, the data load).
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::t27 {

// Dispatch entries.
enum : uint16_t {
  kSendIdentity = 0,           // ESC ) 1
  kEndOfRecord = 1,            // 0xFE RS US
  kEndOfTransmission = 2,      // EOT
  kBell = 3,                   // BEL
  kBackspace = 4,              // BS x
  kHorizontalTab = 5,          // HT
  kLineFeed = 6,               // LF
  kVerticalTab = 7,            // VT
  kFormFeed = 8,               // FF
  kClearPageKeepingForms = 9,  // ESC FF
  kCarriageReturn = 10,        // CR
  kShiftOutIn = 11,            // SO, SI
  kDeviceControl1 = 12,        // DC1
  kDeviceControl2 = 13,        // DC2
  kBufferUp = 14,              // DC3
  kDeviceControl4 = 15,        // DC4
  kEndOfBlockControls = 16,    // ETB, CAN, EM, SUB
  kFieldDelimiter = 17,        // FS, GS, RS, US
  kAlternateCharacterSet = 18, // ESC SO, ESC SI
  kIgnoredEscSpace = 19,       // ESC SP C, D, E, F
  kEscSpaceV = 20,             // ESC SP V
  kInsertSpace = 21,           // ESC @, ESC !
  kDeleteToPageEnd = 22,       // ESC | P
  kEscLessGreater = 23,        // ESC <, ESC >
  kBufferAddress = 24,         // ESC " x y
  kEscCaret = 25,              // ESC ^ x y
  kEscHash = 26,               // ESC #
  kEscDollar = 27,             // ESC $ x
  kEscAmpersand = 28,          // ESC &
  kIgnoredEscApostrophe = 29,  // ESC '
  kTransmitMark = 30,          // ESC (
  kEscFullStop = 31,           // ESC .
  kEscThreeFour = 32,          // ESC 3, ESC 4
  kHandler33Mark = 33,         // ESC 6
  kEscEquals = 34,             // ESC =
  kEscQuestion = 35,           // ESC ?
  kEscE = 36,                  // ESC E
  kEscF = 37,                  // ESC F
  kEscMinus = 38,              // ESC - x
  kEscMinusShifted = 39,       // ESC - ESC SO x ESC SI
  kPrint = 40,                 // ESC ]
  kPrintWithFormFeed = 41,     // ESC ;
  kEscColon = 42,              // ESC :
  kEscC = 43,                  // ESC C
  kMobileHome = 44,            // ESC D
  kEscJK = 45,                 // ESC J, ESC K
  kEscLM = 46,                 // ESC L, ESC M
  kIgnoredEscNO = 47,          // ESC N, ESC O
  kEscRA = 48,                 // ESC R A
  kEscRB = 49,                 // ESC R B and 10 bytes
  kEscRC = 50,                 // ESC R C
  kEscRD = 51,                 // ESC R D
  kEscRH = 52,                 // ESC R H
  kEscRK = 53,                 // ESC R K
  kEscRL = 54,                 // ESC R L
  kIgnoredEscRP = 55,          // ESC R P
  kEscRS = 56,                 // ESC R S
  kEscRT = 57,                 // ESC R T and 6 bytes
  kEscST = 58,                 // ESC S, ESC T
  kEscWX = 59,                 // ESC W, ESC X
  kEscYZ = 60,                 // ESC Y, ESC Z
  kEscUnderscore = 61,         // ESC _ x
  kLineStatusLoad = 62,        // state 1: ESC R S
  kLineEscBracket = 63,        // state 1: ESC [ digits a
  kLineOther = 64,             // state 1: any other byte
  kStatusLoadByte = 65,        // state 2
  kFunctionKeyLoadByte = 66,   // state 3
  kFunctionKeyLoad2Byte = 67,  // state 4
  kDataLoadByte = 68,          // state 5
  kLast = kDataLoadByte,
};

// Parser states.
inline constexpr int32_t kHostState = 0;
inline constexpr int32_t kLineState = 1;
inline constexpr int32_t kStatusLoadState = 2;
inline constexpr int32_t kFunctionKeyLoadState = 3;
inline constexpr int32_t kFunctionKeyLoad2State = 4;
inline constexpr int32_t kDataLoadState = 5;
inline constexpr int32_t kStateCount = 6;

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::t27
