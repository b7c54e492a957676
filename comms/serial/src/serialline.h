// A serial line as the serial session drives it: configured from the line
// settings, read and written without waiting, with its queue counts, line
// errors, modem status, break and modem lines. The termios line runs a
// terminal device; tests put a fake line in its place (SetLineOpener).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "linesettings.h"

namespace ql::serial {

// Line errors since the last status, as bits.
inline constexpr uint32_t kLineOverflow = 0x01;
inline constexpr uint32_t kLineOverrun = 0x02;
inline constexpr uint32_t kLineParity = 0x04;
inline constexpr uint32_t kLineFrame = 0x08;
inline constexpr uint32_t kLineBreak = 0x10;

// Modem status bit: the carrier is detected.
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
  // The line has no modem lines (a pseudo-terminal): no carrier is ever
  // seen.
  kNoModemLines,
  // The query failed (the last error says why).
  kFailed,
};

class SerialLine {
 public:
  virtual ~SerialLine() = default;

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

// Opens the device for reading and writing, never creating it, for this
// process alone; without a line the last error says why.
using LineOpener = LineOpenResult (*)(const std::string& path);

// The device of a port name: "COMn" is /dev/ttyS(n-1), another name without
// a "/" is taken in /dev, an absolute path is used as given. Empty for
// names that name no device ("COM0", "", a relative path with "/").
std::string DevicePath(const std::u16string& portName);

// The opener the ports use: the termios line unless a test set another
// (null restores it).
LineOpener CurrentLineOpener();
void SetLineOpener(LineOpener opener);

}  // namespace ql::serial
