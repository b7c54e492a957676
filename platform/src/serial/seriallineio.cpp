// Writes within time-outs, the line's errors and queue counts, and its
// readiness, over any serial line.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/errors.h"
#include "platform/serial.h"

namespace ql::serial {
namespace {

constexpr int kLongestWaitMs = 1000;

}  // namespace

SerialLine::~SerialLine() = default;

BOOL WriteFile(SerialLine& line, const void* bytes, DWORD count, DWORD* written, const COMMTIMEOUTS& timeouts) {
  if (written) *written = 0;
  if (!bytes && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const uint64_t limitMs =
      static_cast<uint64_t>(timeouts.WriteTotalTimeoutMultiplier) * count + timeouts.WriteTotalTimeoutConstant;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  const auto* next = static_cast<const uint8_t*>(bytes);
  DWORD done = 0;
  while (done < count) {
    const int64_t put = line.Write(next + done, count - done);
    if (put < 0) {
      if (written) *written = done;
      return FALSE;
    }
    done += static_cast<DWORD>(put);
    if (done == count) break;
    // The line is full or held: wait until it takes more or the time is up.
    // A pseudo-terminal can make room without waking a writer that polls
    // it, so the write is tried again at least once a second.
    int waitMs = kLongestWaitMs;
    if (limitMs > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        if (written) *written = done;
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
      }
      waitMs = static_cast<int>(std::min<int64_t>(left.count(), kLongestWaitMs));
    }
    // A line without a descriptor (a fake) is asked again after a moment.
    pollfd descriptor{line.Descriptor(), POLLOUT, 0};
    if (descriptor.fd < 0) {
      poll(nullptr, 0, std::min(waitMs, 10));
    } else if (poll(&descriptor, 1, waitMs) < 0 && errno != EINTR) {
      if (written) *written = done;
      SetLastErrorFromErrno(errno);
      return FALSE;
    }
  }
  if (written) *written = done;
  return TRUE;
}

BOOL ClearCommError(SerialLine& line, DWORD* errors, COMSTAT* status) {
  LineStatus now;
  if (!line.Status(now)) return FALSE;
  if (errors) *errors = now.errors;
  if (status) *status = {0, now.inQueue, now.outQueue};
  return TRUE;
}

bool DeviceReady(SerialLine& line) {
  uint32_t bits = 0;
  switch (line.ModemStatus(bits)) {
    case ModemStatusResult::kOk: return (bits & kDataSetReady) != 0;
    case ModemStatusResult::kNoModemLines: return true;
    case ModemStatusResult::kFailed: return false;
  }
  return false;
}

}  // namespace ql::serial
