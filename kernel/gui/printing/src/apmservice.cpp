/*
 * Runs the serial port of one print job. The constructor fills in defaults; StartService, called
 * by the owner or by a Write that finds no running thread, lays the settings over them, opens the
 * port and starts its thread. Write then hands a block to the port and passes its answer back. A
 * failed open is posted to the owner, and the port's name is noted in a string that outlives this
 * object, so that the next job's service stays quiet about the same port.
 */
#include "printing/apmservice.h"

#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::gui {

namespace {

constexpr char kXon = 17;
constexpr char kXoff = 19;
constexpr DWORD kWriteConstantMs = 500;

}  // namespace

ApmService::ApmService(const TPrinterProperties& settings, PrintMngrOwner& owner, std::u16string& notifiedPort)
    : settings_(settings), owner_(owner), notifiedPort_(notifiedPort) {
  SetDefaults();
}

ApmService::~ApmService() {
  if (started_) notifiedPort_.clear();
}

uint32_t ApmService::NearestRate(const std::u16string& requested) {
  return ql::serial::PortService::NearestRate(ql::ParseUInt64(requested));
}

void ApmService::SetDefaults() {
  dcb_ = {};
  dcb_.DCBlength = sizeof dcb_;
  dcb_.BaudRate = 9600;
  dcb_.ByteSize = 8;
  dcb_.Parity = ql::serial::kParityNone;
  dcb_.StopBits = ql::serial::kOneStopBit;
  dcb_.XonChar = kXon;
  dcb_.XoffChar = kXoff;
  dcb_.fBinary = 1;
  dcb_.fDtrControl = ql::serial::kControlOn;
  dcb_.fRtsControl = ql::serial::kControlHandshake;
  dcb_.fInX = 1;
  port_.SetTimeouts({0xFFFFFFFF, 0, 0, 2, kWriteConstantMs});
}

void ApmService::ConfigurePort() {
  portName_ = settings_.sSerialPort;
  dcb_.BaudRate = NearestRate(settings_.Baudrate);
  dcb_.ByteSize = static_cast<uint8_t>(settings_.sByteSize);
  dcb_.StopBits = static_cast<uint8_t>(settings_.sStopBits);
  dcb_.Parity = static_cast<uint8_t>(settings_.sParity);
  dcb_.fParity = settings_.sParity != ql::serial::kParityNone ? 1 : 0;
  ql::serial::COMMTIMEOUTS timeouts = port_.Timeouts();
  // Milliseconds allowed per byte, on top of the constant: 20000 / 9600 gives 2, so 100 bytes get
  // 200 + 500 ms. Above 20000 baud the division gives 0 and the constant alone counts.
  timeouts.WriteTotalTimeoutMultiplier = 20000 / dcb_.BaudRate;
  port_.SetTimeouts(timeouts);
}

bool ApmService::OpenPort() {
  const ql::serial::PortService::OpenOutcome opened = port_.Open(ql::serial::DevicePath(portName_), dcb_);
  if (opened.opened) {
    for (const std::string& note : opened.notes)
      owner_.PrintTrace()->Print(1, kTracePrinter, u"%s", ql::Utf8ToUtf16(note).c_str());
    return true;
  }
  // A device that is no terminal is no port.
  lastError_ = opened.error;
  // Just the last name is remembered: failures of COM1, COM2 and COM1 again post three errors,
  // COM1 twice running posts one.
  if (notifiedPort_ != portName_) {
    const std::u16string text = u"The open of device " + portName_ + u" failed with error " +
                                ql::ToStringU(lastError_) + u".\nThis is a one time notification.";
    owner_.PostPrintError(2, TE_AUXPORT, text.c_str(), static_cast<int32_t>(lastError_));
    notifiedPort_ = portName_;
  }
  return false;
}

bool ApmService::StartService() {
  if (!port_.IsOpen()) {
    ConfigurePort();
    if (!OpenPort()) return false;
  }
  // Once true it stays true, since the destructor asks whether the thread ever ran.
  started_ = port_.StartThread() || started_;
  return port_.ThreadRunning();
}

int ApmService::Write(const uint8_t* bytes, size_t length) {
  if (!port_.ThreadRunning() && !StartService()) return -1;
  return port_.Write(bytes, length);
}

void ApmService::Stop(bool clear) {
  port_.Stop(clear);
  if (clear) notifiedPort_.clear();
}

}  // namespace ql::gui
