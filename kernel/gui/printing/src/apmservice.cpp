#include "printing/apmservice.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "runtime/tracegroups.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::gui {

namespace {

// The printer's rates that termios runs (it has no 7200, 14400, 56000 or
// 128000).
const std::vector<uint32_t> kRates = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600,
                                      115200};

constexpr char kXon = 17;
constexpr char kXoff = 19;
constexpr DWORD kWriteConstantMs = 500;
constexpr int kNotReadyWaitMs = 5;

}  // namespace

ApmService::ApmService(const TPrinterProperties& settings, PrintMngrOwner& owner, std::u16string& notifiedPort)
    : settings_(settings), owner_(owner), notifiedPort_(notifiedPort) {
  SetDefaults();
}

ApmService::~ApmService() {
  if (thread_.joinable()) {
    // The block in hand has its write time-out to go out; then it is
    // dropped.
    {
      std::unique_lock lock(mutex_);
      const uint64_t limitMs = static_cast<uint64_t>(timeouts_.WriteTotalTimeoutMultiplier) * pending_ +
                               timeouts_.WriteTotalTimeoutConstant;
      wake_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return !busy_; });
    }
    Stop(true);
    thread_.join();
  }
  if (line_) line_->Close();
}

const std::vector<uint32_t>& ApmService::SupportedRates() { return kRates; }

uint32_t ApmService::NearestRate(const std::u16string& requested) {
  const uint64_t asked = ql::ParseUInt64(requested);
  uint32_t best = kRates.front();
  for (const uint32_t rate : kRates) {
    const uint64_t distance = rate > asked ? rate - asked : asked - rate;
    const uint64_t bestDistance = best > asked ? best - asked : asked - best;
    if (distance < bestDistance) best = rate;
  }
  return best;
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
  timeouts_ = {0xFFFFFFFF, 0, 0, 2, kWriteConstantMs};
}

void ApmService::ConfigurePort() {
  portName_ = settings_.sSerialPort;
  dcb_.BaudRate = NearestRate(settings_.Baudrate);
  dcb_.ByteSize = static_cast<uint8_t>(settings_.sByteSize);
  dcb_.StopBits = static_cast<uint8_t>(settings_.sStopBits);
  dcb_.Parity = static_cast<uint8_t>(settings_.sParity);
  dcb_.fParity = settings_.sParity != ql::serial::kParityNone ? 1 : 0;
  timeouts_.WriteTotalTimeoutMultiplier = 20000 / dcb_.BaudRate;
}

bool ApmService::OpenPort() {
  ql::serial::LineOpenResult opened = ql::serial::OpenTermiosLine(ql::serial::DevicePath(portName_));
  if (opened.line) {
    std::vector<std::string> notes;
    if (opened.line->Configure(dcb_, true, notes) == ql::serial::Configured::kOk) {
      for (const std::string& note : notes)
        owner_.PrintTrace()->Print(1, kTracePrinter, u"%s", ql::Utf8ToUtf16(note).c_str());
      line_ = std::move(opened.line);
      return true;
    }
    lastError_ = GetLastError();
    opened.line->Close();
  } else {
    // A device that is no terminal is no port.
    lastError_ = opened.notTerminal ? static_cast<DWORD>(ERROR_INVALID_NAME) : GetLastError();
  }
  if (notifiedPort_ != portName_) {
    const std::u16string text = u"The open of device " + portName_ + u" failed with error " +
                                ql::ToStringU(lastError_) + u".\nThis is a one time notification.";
    owner_.PostPrintError(2, TE_AUXPORT, text.c_str(), static_cast<int32_t>(lastError_));
    notifiedPort_ = portName_;
  }
  return false;
}

bool ApmService::StartService() {
  if (!line_) {
    ConfigurePort();
    if (!OpenPort()) return false;
  }
  std::lock_guard lock(mutex_);
  if (state_ == kRunning) return true;
  stop_ = false;
  state_ = kRunning;
  thread_ = std::thread(&ApmService::ServiceLoop, this);
  return true;
}

void ApmService::Reset() {
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  pending_ = 0;
  busy_ = false;
  stop_ = false;
  state_ = kNotStarted;
}

int ApmService::Write(const uint8_t* bytes, size_t length) {
  ThreadState state;
  {
    std::lock_guard lock(mutex_);
    state = state_;
  }
  if (state == kFinished) Reset();
  if (state != kRunning && !StartService()) {
    std::lock_guard lock(mutex_);
    busy_ = false;
    return -1;
  }
  if (!ql::serial::DeviceReady(*line_)) {
    std::lock_guard lock(mutex_);
    if (pending_ == 0) busy_ = false;
    return -1;
  }
  std::lock_guard lock(mutex_);
  if (pending_ > 0 || busy_) return 0;
  if (buffer_.size() < length) buffer_.resize(length);
  std::memcpy(buffer_.data(), bytes, length);
  pending_ = length;
  busy_ = true;
  wake_.notify_all();
  return 1;
}

void ApmService::Stop(bool clear) {
  std::lock_guard lock(mutex_);
  stop_ = true;
  if (clear) {
    busy_ = false;
    pending_ = 0;
    notifiedPort_.clear();
  }
  wake_.notify_all();
}

bool ApmService::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void ApmService::ServiceLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (busy_) {
      lock.unlock();
      const bool ready = ql::serial::DeviceReady(*line_);
      if (ready) WriteToDevice();
      lock.lock();
      // A device not ready is looked at again after a moment.
      if (!ready && busy_) wake_.wait_for(lock, std::chrono::milliseconds(kNotReadyWaitMs), [this] {
        return stop_ && !busy_;
      });
      continue;
    }
    if (stop_) break;
    wake_.wait(lock, [this] { return busy_ || stop_; });
  }
  state_ = kFinished;
}

void ApmService::WriteToDevice() {
  // The block is the thread's until busy is cleared: the lodging side
  // does not touch it meanwhile.
  size_t pending;
  {
    std::lock_guard lock(mutex_);
    pending = pending_;
  }
  DWORD written = 0;
  if (pending > 0 &&
      !ql::serial::WriteFile(*line_, buffer_.data(), static_cast<DWORD>(pending), &written, timeouts_))
    lastError_ = GetLastError();
  DWORD errors = 0;
  ql::serial::ClearCommError(*line_, &errors, nullptr);
  std::lock_guard lock(mutex_);
  // A clearing stop dropped the block meanwhile.
  if (!busy_) return;
  pending_ = pending - written;
  if (pending_ > 0) std::memmove(buffer_.data(), buffer_.data() + written, pending_);
  if (pending_ == 0) {
    busy_ = false;
    wake_.notify_all();
  }
}

}  // namespace ql::gui
