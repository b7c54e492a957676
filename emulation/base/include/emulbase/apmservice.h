// The auxiliary port of a session: the serial port a terminal's auxiliary
// printer and auxiliary input device hang on. Its one service thread (the
// platform's serial port service) writes the print data lodged with it and
// collects what the input device sends; the emulation only lodges, stops
// and takes, and never waits on the port. The port is opened on the first
// write or read, by the rule of serial port names ("COMn", a name in
// /dev, an absolute path), for reading and writing, never created, and
// refused when it is no terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial.h"
#include "platform/serialportservice.h"

namespace ql {

class EmulSession;

class ApmService {
 public:
  // What a line-settings change leaves as it is.
  static constexpr int32_t kUnchanged = -1;

  explicit ApmService(EmulSession& owner);
  ~ApmService();
  ApmService(const ApmService&) = delete;
  ApmService& operator=(const ApmService&) = delete;

  // The port to use from now on; an empty name is none. A port open under
  // another name is closed.
  void SetPortName(std::u16string_view name);
  // The line: the speed (moved to the nearest rate the port runs), 7 or 8
  // data bits, 1 or 2 stop bits, the parity letter ("E", "M", "N", "S",
  // any other odd; 0 leaves it), DSR sensitivity and XON/XOFF output flow
  // control; kUnchanged leaves a value. An open port takes them at once.
  void SetLine(int32_t speed, int32_t dataBits, int32_t stopBits, char16_t parity, int32_t dsrSensitivity,
               int32_t xonXoffOutput);

  // The low byte of each character lodged for the thread to write: 1
  // accepted, 0 the previous block is still being written (nothing
  // lodged), -1 the port is not ready or cannot be opened (the service
  // then ends).
  int32_t Write(const char16_t* characters, size_t count);
  // The thread finishes; with clear the pending output and the collected
  // input are dropped.
  void Stop(bool clear);

  // Reading the auxiliary input device: after StartReading the thread
  // collects what the port receives; Read takes at most `room` of it, each
  // byte widened to a character, and answers how many, 0 when nothing
  // waits, or -1 once the device has ended (or the port cannot be
  // opened).
  void StartReading();
  int32_t Read(char16_t* destination, size_t room);
  void StopReading();
  bool Reading() const { return reading_; }

  EmulSession& Owner() const { return owner_; }
  const std::u16string& PortName() const { return portName_; }
  const serial::DCB& Line() const { return dcb_; }
  bool PortOpen() const { return port_.IsOpen(); }
  bool StopRequested() const { return stopRequested_; }

 private:
  bool EnsureOpen();

  EmulSession& owner_;
  std::u16string portName_ = u"COM1";
  serial::DCB dcb_{};
  serial::PortService port_;
  bool reading_ = false;
  bool firstRead_ = false;
  bool stopRequested_ = false;
};

}  // namespace ql
