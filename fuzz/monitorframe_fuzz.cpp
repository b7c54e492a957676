// The debug monitor's reading of a TCP client's bytes: the stream cut into
// messages, hellos parsed, records decoded, and every line built from them.
// However the stream is cut into reads, the same messages come out; names
// stay within their fields, texts hold no NUL, and the buffer stays bounded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzzfail.h"
#include "qlmonitor/monitorformat.h"
#include "qlmonitor/monitorframing.h"

namespace ql::fuzz {

namespace {

using ql::monitor::MonitorClientInfo;
using ql::monitor::MonitorFrame;
using ql::monitor::MonitorFrameSplitter;
using ql::monitor::MonitorTraceFields;

using Frames = std::vector<std::pair<uint32_t, std::string>>;

// Feeds the bytes in reads of `piece` bytes; stops where the stream can no
// longer be followed.
Frames Cut(std::string_view bytes, size_t piece, bool& followed) {
  MonitorFrameSplitter splitter;
  Frames frames;
  followed = true;
  for (size_t at = 0; at < bytes.size() && followed; at += piece) {
    followed = splitter.Feed(bytes.substr(at, piece), [&](const MonitorFrame& frame) {
      frames.emplace_back(frame.kind, std::string(frame.body));
    });
    if (splitter.Held() > ql::monitor::kMonitorFrameLimit + piece) Fail("the splitter held more than its bound");
  }
  return frames;
}

void Show(const std::pair<uint32_t, std::string>& frame, MonitorClientInfo& client) {
  const std::string_view body = ql::monitor::UpToNul(frame.second);
  if (frame.first == 0) ql::monitor::ParseMonitorHello(body, client.processText, client.moduleText);
  if (frame.first == 2) {
    const std::optional<MonitorTraceFields> record = ql::monitor::DecodeTraceRecord(frame.second);
    if (record.has_value() != (frame.second.size() >= 48)) Fail("a record decoded against its size");
    if (!record) return;
    if (record->logName.size() > 12 || record->groupName.size() > 8) Fail("a name beyond its field");
    if (record->text.find('\0') != std::string::npos) Fail("a text with a NUL");
    const std::string text = ql::monitor::TrimTrailingSpace(record->text);
    ql::monitor::DisplayRecordLine(*record, text, &client);
    if (ql::monitor::FormatMonitorLine(*record, text).back() != '\n') Fail("a capture line without its end");
  } else {
    ql::monitor::DisplayTextLine(body, &client);
    if (ql::monitor::FormatMonitorText(body, &client).back() != '\n') Fail("a capture line without its end");
  }
  ++client.messageCount;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool wholeFollowed = false, piecesFollowed = false;
  const Frames whole = Cut(bytes, bytes.size() + 1, wholeFollowed);
  const Frames pieces = Cut(bytes, piece, piecesFollowed);
  // Reads that stop early at the bound see a prefix of the same messages.
  if (wholeFollowed && piecesFollowed && whole != pieces) Fail("the cut into reads changed the messages");
  MonitorClientInfo client;
  for (const auto& frame : pieces) Show(frame, client);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
