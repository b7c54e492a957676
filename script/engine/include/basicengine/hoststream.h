// The host stream of a script task: the session's comms input collected
// between OpenHostStream and CloseHostStream, taken whole or a line at a
// time. The buffer holds at most kCapacity bytes; beyond that the oldest
// bytes are dropped (the emulation's own data path is never affected).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ql::basic {

class HostStream {
 public:
  static constexpr size_t kCapacity = 1024 * 1024;
  enum ReadState : int { kIdle = 0, kLinePending = 1, kTimedOut = 2 };

  void Open();
  void Close();
  bool IsOpen() const { return open_; }
  ReadState State() const { return state_; }

  // Data the host sent: dropped while the stream is closed; while a line
  // read is pending, the line when this data completed it. dropped: the
  // oldest bytes that made way for it.
  std::optional<std::string> Append(std::string_view data, size_t& dropped);
  // All collected so far, the buffer emptied.
  std::string TakeAll();
  // Starts a line read ending at the terminator (a carriage return when
  // empty): the line at once when the buffer holds one.
  std::optional<std::string> BeginLine(std::string terminator);
  // A pending read timed out: what came so far, which stays in the buffer.
  std::string TimeOut();

 private:
  // The line up to the terminator's first byte, taken out of the buffer.
  std::optional<std::string> SearchLine();

  bool open_ = false;
  ReadState state_ = kIdle;
  std::string buffer_;
  std::string terminator_ = "\r";
};

}  // namespace ql::basic
