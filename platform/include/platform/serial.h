// Serial ports: a terminal device (a serial port, or one end of a
// pseudo-terminal) run raw through termios. The line settings are the
// 28-byte record with the Win32 layout (DCB); a port name maps to its
// device as "COMn" does on Windows; writes are bounded by time-outs; modem
// status comes from the modem lines, line errors and queue counts from the
// driver's counters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32types.h"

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

// How long a write may take: the multiplier's milliseconds per byte plus
// the constant (both 0: no limit).
struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
};

// The queue counts ClearCommError reports.
struct COMSTAT {
  DWORD flags;
  DWORD cbInQue;
  DWORD cbOutQue;
};

// Line errors since the last status, as bits.
inline constexpr uint32_t kLineOverflow = 0x01;
inline constexpr uint32_t kLineOverrun = 0x02;
inline constexpr uint32_t kLineParity = 0x04;
inline constexpr uint32_t kLineFrame = 0x08;
inline constexpr uint32_t kLineBreak = 0x10;

// Modem status bits: clear to send, data set ready, ring, carrier.
inline constexpr uint32_t kClearToSend = 0x10;
inline constexpr uint32_t kDataSetReady = 0x20;
inline constexpr uint32_t kRingIndicator = 0x40;
inline constexpr uint32_t kCarrierDetect = 0x80;

// Modem lines.
enum class ModemLine { kDtr, kRts };

struct LineStatus {
  // The kLine* errors counted since the last status.
  uint32_t errors = 0;
  uint32_t inQueue = 0;
  uint32_t outQueue = 0;
};

enum class Configured {
  kOk,
  // The driver refused the settings (the last error says why).
  kRefused,
  // The driver does not run the line at the baud rate asked for.
  kUnsupportedSpeed,
};

enum class ModemStatusResult {
  kOk,
  // The line has no modem lines (a pseudo-terminal, a USB printer): no
  // carrier is ever seen.
  kNoModemLines,
  // The query failed (the last error says why).
  kFailed,
};

// A serial line: configured from the line settings, read and written
// without waiting, with its queue counts, line errors, modem status, break
// and modem lines.
class QL_PLATFORM_API SerialLine {
 public:
  virtual ~SerialLine();

  // Sets the line up; what the line cannot do as asked is added to notes
  // (one trace line each).
  virtual Configured Configure(const DCB& settings, bool ignoreCarrier, std::vector<std::string>& notes) = 0;
  // The bytes queued now, at most `size`: their count, 0 when none, -1 when
  // the read failed or the line was hung up (the last error says why).
  virtual int64_t Read(uint8_t* buffer, uint32_t size) = 0;
  // What the line takes now: the count, 0 when its output is full or held
  // (XOFF), -1 on failure (the last error says why).
  virtual int64_t Write(const uint8_t* bytes, uint32_t size) = 0;
  // The queue counts and the line errors since the last call; false on
  // failure.
  virtual bool Status(LineStatus& status) = 0;
  virtual ModemStatusResult ModemStatus(uint32_t& bits) = 0;
  virtual bool SetBreak(bool on) = 0;
  virtual bool SetModemLine(ModemLine line, bool on) = 0;
  // Sends one character ahead of the queued output where the driver can.
  virtual bool TransmitChar(uint8_t character) = 0;
  // Output held by an XOFF from the host runs again.
  virtual bool ResumeOutput() = 0;
  // Closing the line leaves the modem lines as they are.
  virtual void KeepModemLinesOnClose() = 0;
  // Drops what both queues hold.
  virtual bool Flush() = 0;
  // Closes the device; false when that failed.
  virtual bool Close() = 0;
  // The descriptor to watch for incoming data; -1 when there is none.
  virtual int Descriptor() const = 0;
};

struct LineOpenResult {
  std::unique_ptr<SerialLine> line;
  // Set when the device exists but is no terminal.
  bool notTerminal = false;
};

// Opens the terminal device for reading and writing, never creating it,
// without making it the controlling terminal, for this process alone (an
// exclusive lock; another holder is refused with ERROR_SHARING_VIOLATION);
// without a line the last error says why.
QL_PLATFORM_API LineOpenResult OpenTermiosLine(const std::string& path);

// The device of a port name: "COMn" is /dev/ttyS(n-1), another name without
// a "/" is taken in /dev, an absolute path is used as given. Empty for
// names that name no device ("COM0", "", a relative path with "/").
QL_PLATFORM_API std::string DevicePath(const std::u16string& portName);

// Writes the bytes, waiting for the line to take them within the write
// time-outs (the multiplier times the count plus the constant): TRUE with
// all of them written; FALSE with `written` short and ERROR_TIMEOUT when
// the time ran out, or the line's error.
QL_PLATFORM_API BOOL WriteFile(SerialLine& line, const void* bytes, DWORD count, DWORD* written,
                               const COMMTIMEOUTS& timeouts);

// The line errors since the last call (kLine* bits) and the queue counts;
// FALSE when the driver cannot say.
QL_PLATFORM_API BOOL ClearCommError(SerialLine& line, DWORD* errors, COMSTAT* status);

// Whether the line is ready to take print data: data set ready, or a line
// without modem lines.
QL_PLATFORM_API bool DeviceReady(SerialLine& line);

}  // namespace ql::serial
