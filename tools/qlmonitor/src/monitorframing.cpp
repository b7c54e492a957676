/*
 * Reads the clients' bytes in three steps: the splitter collects a connection's stream and hands
 * out whole messages, DecodeTraceRecord copies the fields out of a record, and ParseMonitorHello
 * picks the names out of a greeting. The splitter alone keeps state between calls, so each stream
 * needs its own.
 */
#include "qlmonitor/monitorframing.h"

#include <algorithm>
#include <cstring>

#include "framework/monitorprotocol.h"

namespace ql::monitor {

namespace {

constexpr std::string_view kEndMarker{ql::kMonitorEndMarker, ql::kMonitorEndMarkerSize};

// Takes the lowest byte first whatever the host's order or the alignment: 78 56 34 12 gives
// 0x12345678. The caller must have checked that four bytes are there.
uint32_t ReadU32(std::string_view bytes, size_t offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(std::string_view bytes, size_t offset) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Skips the characters of `skip`, then takes the word up to the next one of
// `stop`, consuming that delimiter; empty when nothing is left.
std::string_view NextWord(std::string_view& rest, std::string_view skip, std::string_view stop) {
  const size_t start = rest.find_first_not_of(skip);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  // find_first_of gives npos when no delimiter follows; the minimum turns that into the end of the
  // text, so the last word needs no delimiter.
  const size_t end = std::min(rest.find_first_of(stop), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return word;
}

}  // namespace

// Completed messages are delivered even when the result is false, because the limit applies only
// to the unfinished rest. The body handed to onFrame points into buffer_ and is valid only during
// the call, so a callee that keeps it must copy it, and must not feed this same splitter.
bool MonitorFrameSplitter::Feed(std::string_view bytes, const std::function<void(const MonitorFrame&)>& onFrame) {
  buffer_.append(bytes);
  size_t consumed = 0;
  for (;;) {
    // The first search resumes where the last call stopped; later ones start behind the marker
    // just found.
    const size_t end = buffer_.find(kEndMarker, std::max(searched_, consumed));
    if (end == std::string::npos) break;
    const std::string_view message(buffer_.data() + consumed, end - consumed);
    if (message.size() < sizeof(uint32_t))
      ++shortMessages_;
    else
      onFrame(MonitorFrame{ReadU32(message, 0), message.substr(sizeof(uint32_t))});
    consumed = end + kEndMarker.size();
  }
  // Erased once after the loop, since the offsets and views used in it count from the old start.
  // With 100 bytes left and the six-byte marker, the next search starts at 95, the earliest place
  // where an unseen marker can begin.
  buffer_.erase(0, consumed);
  // A marker may begin in the last bytes held and end in the next ones.
  searched_ = buffer_.size() >= kEndMarker.size() ? buffer_.size() - (kEndMarker.size() - 1) : 0;
  return buffer_.size() <= kMonitorFrameLimit;
}

// Without a NUL, find gives npos and substr takes everything.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::optional<MonitorTraceFields> DecodeTraceRecord(std::string_view record) {
  // This check keeps every fixed offset below inside the record. A record of exactly the header's
  // size passes and gets an empty text.
  if (record.size() < sizeof(ql::MonitorTraceRecord)) return std::nullopt;
  MonitorTraceFields fields;
  fields.milliseconds = ReadU32(record, offsetof(ql::MonitorTraceRecord, milliseconds));
  fields.processId = ReadU32(record, offsetof(ql::MonitorTraceRecord, processId));
  fields.threadId = ReadU32(record, offsetof(ql::MonitorTraceRecord, threadId));
  fields.level = ReadU16(record, offsetof(ql::MonitorTraceRecord, level));
  fields.logName = UpToNul(record.substr(offsetof(ql::MonitorTraceRecord, logName), sizeof(ql::MonitorTraceRecord::logName)));
  fields.groupName =
      UpToNul(record.substr(offsetof(ql::MonitorTraceRecord, groupName), sizeof(ql::MonitorTraceRecord::groupName)));
  fields.text = UpToNul(record.substr(sizeof(ql::MonitorTraceRecord)));
  return fields;
}

// For "Hello: pid=12 module=abc" the greeting is dropped, then "pid" and "12", "module" and "abc"
// are read in pairs. Without a colon the whole text counts as greeting and nothing is set; a
// repeated name keeps its last value.
void ParseMonitorHello(std::string_view hello, std::string& processText, std::string& moduleText) {
  std::string_view rest = hello;
  // The words before the first ":" (leading colons skipped) are the greeting.
  NextWord(rest, ":", ":");
  for (;;) {
    const std::string_view name = NextWord(rest, " =", " =");
    if (name.empty()) return;
    // Only a space ends a value, so it may itself contain "=".
    const std::string_view value = NextWord(rest, " ", " ");
    if (value.empty()) return;
    if (name == "pid")
      processText = value;
    else if (name == "module")
      moduleText = value;
  }
}

}  // namespace ql::monitor
