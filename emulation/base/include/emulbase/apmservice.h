// The auxiliary printer port of a session: the description of a serial port
// reserved for a printer on the terminal's auxiliary port. Nothing opens the
// port, so the object stays idle for the session's life; the session only
// creates it, tells it to stop with its pending state discarded, and frees
// it.
#pragma once

#include <cstdint>
#include <string>

namespace ql {

class EmulSession;

class ApmService {
 public:
  // Line settings of the reserved port.
  struct LineSettings {
    uint32_t baudRate = 9600;
    uint8_t dataBits = 8;
    uint8_t parity = 0;    // none
    uint8_t stopBits = 0;  // one
    bool binary = true;
    bool parityCheck = true;
    bool outputCts = true;
    bool outputDsr = true;
    bool outputXonXoff = true;
    bool dtrEnabled = true;
    bool rtsEnabled = true;
    char xonChar = 17;
    char xoffChar = 19;
  };
  // Milliseconds; a read returns at once.
  struct Timeouts {
    uint32_t readInterval = 0xFFFFFFFF;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalMultiplier = 2;
    uint32_t writeTotalConstant = 500;
  };

  explicit ApmService(EmulSession& owner) : owner_(owner) {}

  // Asks the service to stop; with clear also discards what is pending and
  // forgets the failures already reported, so they are reported again.
  void Stop(bool clear);

  EmulSession& Owner() const { return owner_; }
  int32_t State() const { return state_; }
  bool StopRequested() const { return stopRequested_; }
  bool ReadPending() const { return readPending_; }
  bool WritePending() const { return writePending_; }
  const std::u16string& PortName() const { return portName_; }
  const LineSettings& Line() const { return line_; }
  const Timeouts& PortTimeouts() const { return timeouts_; }

 private:
  EmulSession& owner_;
  int32_t state_ = 0;  // idle
  std::u16string portName_ = u"COM1";
  LineSettings line_;
  Timeouts timeouts_;
  bool readPending_ = false;
  bool writePending_ = false;
  bool stopRequested_ = false;
  std::u16string lastReportedDevice_;
  bool lineErrorReported_ = false;
};

}  // namespace ql
