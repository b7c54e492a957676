#include "platform/serialportservice.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/errors.h"

namespace ql::serial {
namespace {

// The usual rates that termios runs (it has no 7200, 14400, 56000 or
// 128000).
const std::vector<uint32_t> kRates = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600,
                                      115200};

// How often a device not ready is looked at again, and a port being read.
constexpr auto kNotReadyWait = std::chrono::milliseconds(5);
constexpr auto kReadInterval = std::chrono::milliseconds(5);
// What one read of the port takes at most; the collected input at most.
constexpr size_t kReadChunk = 512;
constexpr size_t kInputLimit = 64 * 1024;

}  // namespace

PortService::PortService() : timeouts_{0xFFFFFFFF, 0, 0, 2, 500} {}

PortService::~PortService() {
  if (thread_.joinable()) {
    {
      std::unique_lock lock(mutex_);
      const uint64_t limitMs = static_cast<uint64_t>(timeouts_.WriteTotalTimeoutMultiplier) * pending_ +
                               timeouts_.WriteTotalTimeoutConstant;
      wake_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return !busy_; });
    }
    Stop(true);
    Join();
  }
  if (line_) line_->Close();
}

const std::vector<uint32_t>& PortService::SupportedRates() { return kRates; }

uint32_t PortService::NearestRate(uint64_t requested) {
  uint32_t best = kRates.front();
  const auto distance = [requested](uint64_t rate) { return rate > requested ? rate - requested : requested - rate; };
  for (const uint32_t rate : kRates)
    if (distance(rate) < distance(best)) best = rate;
  return best;
}

// ---- the port ---------------------------------------------------------------------------

PortService::OpenOutcome PortService::Open(const std::string& path, const DCB& settings) {
  Close();
  OpenOutcome outcome;
  LineOpenResult opened = OpenTermiosLine(path);
  if (!opened.line) {
    outcome.notTerminal = opened.notTerminal;
    outcome.error = opened.notTerminal ? static_cast<DWORD>(ERROR_INVALID_NAME) : GetLastError();
    return outcome;
  }
  if (opened.line->Configure(settings, true, outcome.notes) != Configured::kOk) {
    outcome.error = GetLastError();
    opened.line->Close();
    return outcome;
  }
  line_ = std::move(opened.line);
  outcome.opened = true;
  return outcome;
}

bool PortService::Configure(const DCB& settings) {
  if (!line_) return false;
  std::vector<std::string> notes;
  return line_->Configure(settings, true, notes) == Configured::kOk;
}

void PortService::Close() {
  Stop(true);
  Join();
  if (line_) line_->Close();
  line_.reset();
  std::lock_guard lock(mutex_);
  state_ = kNotStarted;
}

void PortService::SetTimeouts(const COMMTIMEOUTS& timeouts) {
  std::lock_guard lock(mutex_);
  timeouts_ = timeouts;
}

// ---- the thread ---------------------------------------------------------------------------

void PortService::Join() {
  if (thread_.joinable()) thread_.join();
}

bool PortService::StartThread() {
  if (!line_) return false;
  {
    std::lock_guard lock(mutex_);
    if (state_ == kRunning) return true;
  }
  Join();
  std::lock_guard lock(mutex_);
  stop_ = false;
  state_ = kRunning;
  // A closure of this function: the thread state it makes stays inside the
  // library.
  thread_ = std::thread([this] { ServiceLoop(); });
  return true;
}

bool PortService::ThreadRunning() const {
  std::lock_guard lock(mutex_);
  return state_ == kRunning;
}

int PortService::Write(const uint8_t* bytes, size_t length) {
  if (!ThreadRunning() && !StartThread()) return -1;
  if (!DeviceReady(*line_)) {
    std::lock_guard lock(mutex_);
    if (pending_ == 0) busy_ = false;
    return -1;
  }
  std::lock_guard lock(mutex_);
  // A block dropped by a clearing stop may still be in the thread's write:
  // its buffer is not the caller's until the thread lets go of it.
  if (pending_ > 0 || busy_ || writing_) return 0;
  if (buffer_.size() < length) buffer_.resize(length);
  if (length > 0) std::memcpy(buffer_.data(), bytes, length);
  pending_ = length;
  busy_ = true;
  wake_.notify_all();
  return 1;
}

void PortService::Stop(bool clear) {
  std::lock_guard lock(mutex_);
  stop_ = true;
  if (clear) {
    busy_ = false;
    pending_ = 0;
    input_.clear();
  }
  wake_.notify_all();
}

bool PortService::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void PortService::SetReading(bool on) {
  std::lock_guard lock(mutex_);
  reading_ = on;
  wake_.notify_all();
}

size_t PortService::TakeInput(uint8_t* buffer, size_t room) {
  std::lock_guard lock(mutex_);
  const size_t count = std::min(room, input_.size());
  std::copy_n(input_.begin(), count, buffer);
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

bool PortService::InputEnded() const {
  std::lock_guard lock(mutex_);
  return inputEnded_ && input_.empty();
}

void PortService::ClearInput() {
  std::lock_guard lock(mutex_);
  input_.clear();
  inputEnded_ = false;
}

void PortService::ServiceLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (busy_) {
      lock.unlock();
      const bool ready = DeviceReady(*line_);
      if (ready) WriteToDevice();
      lock.lock();
      // A device not ready is looked at again after a moment.
      if (!ready && busy_) wake_.wait_for(lock, kNotReadyWait, [this] { return stop_ && !busy_; });
      continue;
    }
    if (stop_) break;
    if (reading_ && !inputEnded_) {
      lock.unlock();
      ReadFromDevice();
      lock.lock();
      wake_.wait_for(lock, kReadInterval, [this] { return busy_ || stop_; });
      continue;
    }
    wake_.wait(lock, [this] { return busy_ || stop_ || (reading_ && !inputEnded_); });
  }
  state_ = kFinished;
}

void PortService::WriteToDevice() {
  // The block is the thread's until busy is cleared: the lodging side does
  // not touch it meanwhile.
  size_t pending;
  COMMTIMEOUTS timeouts;
  {
    std::lock_guard lock(mutex_);
    pending = pending_;
    timeouts = timeouts_;
    writing_ = true;
  }
  DWORD written = 0;
  if (pending > 0) WriteFile(*line_, buffer_.data(), static_cast<DWORD>(pending), &written, timeouts);
  DWORD errors = 0;
  ClearCommError(*line_, &errors, nullptr);
  std::lock_guard lock(mutex_);
  writing_ = false;
  // A clearing stop dropped the block meanwhile.
  if (!busy_) return;
  pending_ = pending - written;
  if (pending_ > 0) std::memmove(buffer_.data(), buffer_.data() + written, pending_);
  if (pending_ == 0) {
    busy_ = false;
    wake_.notify_all();
  }
}

void PortService::ReadFromDevice() {
  uint8_t chunk[kReadChunk];
  for (;;) {
    {
      // Input nobody takes is not collected without end: the port waits.
      std::lock_guard lock(mutex_);
      if (input_.size() >= kInputLimit) return;
    }
    const int64_t got = line_->Read(chunk, sizeof chunk);
    std::lock_guard lock(mutex_);
    if (got < 0) {
      inputEnded_ = true;
      return;
    }
    if (got == 0) return;
    input_.insert(input_.end(), chunk, chunk + got);
  }
}

}  // namespace ql::serial
