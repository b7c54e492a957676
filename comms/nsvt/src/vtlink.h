// What the NS/VT protocol asks of its surroundings: the connection that
// carries its messages, and the session that logs, shows, asks the
// emulation and tells the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/format.h"

namespace ql::nsvt {

class VtLink {
 public:
  // Sends one message, keeping what the socket does not take as the unsent
  // tail; false, sending nothing, while an earlier tail still waits.
  virtual bool SendPacket(const uint8_t* message, size_t length) = 0;
  // Moves the next complete received message into `message` (room for
  // kMessageCapacity bytes); its length, 0 when none is complete.
  virtual size_t NextMessage(uint8_t* message) = 0;

 protected:
  ~VtLink() = default;
};

class VtServices {
 public:
  // Whether the module log takes lines of a level above `above`.
  virtual bool Tracing(int32_t above) const = 0;
  virtual void Log(std::string_view text) = 0;
  virtual void LogHex(const uint8_t* bytes, size_t count) = 0;
  // A message box, unless the session keeps its errors silent.
  virtual void ShowBox(const std::u16string& text) = 0;
  // Emulation message 8207 with the argument and the status byte; the
  // emulation's answer.
  virtual int32_t TypeaheadMessage(uint32_t argument, uint8_t& status) = 0;
  // Milliseconds on a monotonic scale.
  virtual uint64_t NowMs() const = 0;
  // The NodeName setting, environment variables expanded.
  virtual std::string NodeName() const = 0;

  // A printf-style line into the log when its level is above `above`.
  template <typename... Args>
  void Trace(int32_t above, const char* format, const Args&... args) {
    if (Tracing(above)) Log(FormatA(format, args...));
  }

 protected:
  ~VtServices() = default;
};

}  // namespace ql::nsvt
