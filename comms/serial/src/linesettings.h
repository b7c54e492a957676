// The line settings of a serial port: the 28-byte record with the Win32
// layout that the settings are built into and that the debug log dumps
// field by field, and the values of its fields.
#pragma once

#include <cstdint>
#include <string>

namespace ql::serial {

// Parity.
inline constexpr int32_t kParityNone = 0;
inline constexpr int32_t kParityOdd = 1;
inline constexpr int32_t kParityEven = 2;
inline constexpr int32_t kParityMark = 3;
inline constexpr int32_t kParitySpace = 4;
// StopBits.
inline constexpr int32_t kOneStopBit = 0;
inline constexpr int32_t kOne5StopBits = 1;
inline constexpr int32_t kTwoStopBits = 2;
// fDtrControl and fRtsControl.
inline constexpr uint32_t kControlOff = 0;
inline constexpr uint32_t kControlOn = 1;
inline constexpr uint32_t kControlHandshake = 2;

#pragma pack(push, 1)
struct DCB {
  uint32_t DCBlength;
  uint32_t BaudRate;
  uint32_t fBinary : 1;
  uint32_t fParity : 1;
  uint32_t fOutxCtsFlow : 1;
  uint32_t fOutxDsrFlow : 1;
  uint32_t fDtrControl : 2;
  uint32_t fDsrSensitivity : 1;
  uint32_t fTXContinueOnXoff : 1;
  uint32_t fOutX : 1;
  uint32_t fInX : 1;
  uint32_t fErrorChar : 1;
  uint32_t fNull : 1;
  uint32_t fRtsControl : 2;
  uint32_t fAbortOnError : 1;
  uint32_t fDummy2 : 17;
  uint16_t wReserved;
  uint16_t XonLim;
  uint16_t XoffLim;
  uint8_t ByteSize;
  uint8_t Parity;
  uint8_t StopBits;
  char XonChar;
  char XoffChar;
  char ErrorChar;
  char EofChar;
  char EvtChar;
  uint16_t wReserved1;
};
#pragma pack(pop)
static_assert(sizeof(DCB) == 28);

// "WinDCB settings:" and one line per field, as the debug log shows the
// settings a port is opened with.
std::string DcbDump(const DCB& dcb);

}  // namespace ql::serial
