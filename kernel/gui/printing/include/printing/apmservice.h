// The serial print service: one serial port of a serial print job and a
// thread of its own that writes the job's blocks to it, so that a slow or
// stalled printer never holds up the session. The print manager lodges
// one block at a time; the thread writes it within the port's write
// time-outs and frees the service for the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial.h"
#include "platform/serialportservice.h"
#include "printing/printerproperties.h"
#include "printing/printmngrowner.h"

namespace ql::gui {

class ApmService {
 public:
  // Not started, port "COM1", the defaults. The notified port (the port
  // whose open failure has been reported) is the owner's, so that it
  // outlives the service of one job.
  ApmService(const TPrinterProperties& settings, PrintMngrOwner& owner, std::u16string& notifiedPort);
  // A service that ran lets its port's failure be reported again.
  ~ApmService();
  ApmService(const ApmService&) = delete;
  ApmService& operator=(const ApmService&) = delete;

  // The port set up from the settings and opened, the thread running:
  // true; false when the port cannot be opened (reported once per port as
  // error 790).
  bool StartService();
  // 1 lodged, 0 a block is still pending (nothing lodged), -1 failed (no
  // port, or the device is not ready). Never waits.
  int Write(const uint8_t* bytes, size_t length);
  // The thread finishes after the pending block; with clear the block is
  // dropped and the port's failure may be reported again.
  void Stop(bool clear);

  // The rates the ports run: those of the printer's list that termios has.
  static const std::vector<uint32_t>& SupportedRates() { return ql::serial::PortService::SupportedRates(); }
  // The "Baudrate" text as a rate: a supported one as it is, any other
  // number the nearest supported (the lower of two as near).
  static uint32_t NearestRate(const std::u16string& requested);

  const std::u16string& PortName() const { return portName_; }
  const ql::serial::DCB& PortSettings() const { return dcb_; }
  const ql::serial::COMMTIMEOUTS& Timeouts() const { return port_.Timeouts(); }
  bool Busy() const { return port_.Busy(); }

 private:
  void SetDefaults();
  void ConfigurePort();
  bool OpenPort();

  const TPrinterProperties& settings_;
  PrintMngrOwner& owner_;
  std::u16string portName_ = u"COM1";
  ql::serial::DCB dcb_{};
  DWORD lastError_ = 0;
  std::u16string& notifiedPort_;
  bool started_ = false;
  // The port and the thread that writes the job's blocks to it; a running
  // thread is stopped and joined when the service goes.
  ql::serial::PortService port_;
};

}  // namespace ql::gui
