// The debug monitor's reading of what trace clients send: the TCP stream cut
// into messages at the end marker, the trace record's fields, and the hello
// that names a connection's process and module.
//
// All of it is outside input: a message is bounded, a record shorter than
// its header is no record, and the texts are taken up to their terminator
// and never beyond their fields or the message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ql::monitor {

// Bytes a connection may hold of one message before its end marker comes.
inline constexpr size_t kMonitorFrameLimit = 64 * 1024;

// One message of the stream: its kind and the bytes after the kind.
struct MonitorFrame {
  uint32_t kind = 0;
  std::string_view body;
};

// Cuts one connection's byte stream at the end marker "<EOL\n\r".
class MonitorFrameSplitter {
 public:
  // Adds received bytes and hands every message completed by them to
  // onFrame, in order. A message too short to hold its kind is dropped and
  // counted. False when the bytes held after that exceed kMonitorFrameLimit
  // without a marker: the stream cannot be followed any further.
  bool Feed(std::string_view bytes, const std::function<void(const MonitorFrame&)>& onFrame);
  size_t ShortMessages() const { return shortMessages_; }
  size_t Held() const { return buffer_.size(); }

 private:
  std::string buffer_;
  // Where the search for the marker goes on in buffer_.
  size_t searched_ = 0;
  size_t shortMessages_ = 0;
};

// The fields of a trace record the monitor shows. The names end at their
// first NUL and never go beyond their fields; the text is the bytes from
// the end of the header to the first NUL or the end of the message.
struct MonitorTraceFields {
  uint32_t milliseconds = 0;
  uint32_t processId = 0;
  uint32_t threadId = 0;
  uint16_t level = 0;
  std::string logName;
  std::string groupName;
  std::string text;
};

// Nothing for a record shorter than its 48-byte header.
std::optional<MonitorTraceFields> DecodeTraceRecord(std::string_view record);

// The text up to its first NUL (the whole text when it has none).
std::string_view UpToNul(std::string_view text);

// Reads the name=value words after the first ":" of a hello: "pid" gives
// the process text, "module" the module text; other names are skipped. The
// words end at the first missing name or value. Values not found leave the
// texts as they were.
void ParseMonitorHello(std::string_view hello, std::string& processText, std::string& moduleText);

}  // namespace ql::monitor
