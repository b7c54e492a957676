// Cutting the TCP stream into messages, decoding records and reading
// hellos: the monitor's handling of outside bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitortesting.h"
#include "qlmonitor/monitorframing.h"
#include "qlmonitor/monitorformat.h"

namespace ql::monitor::test {
namespace {

const std::string kMarker("<EOL\n\r", 6);

std::string Kind(uint32_t kind) { return std::string(reinterpret_cast<const char*>(&kind), 4); }

struct Cut {
  std::vector<std::pair<uint32_t, std::string>> frames;
  bool followed = true;
};

// Feeds the bytes in pieces of `piece` bytes.
Cut FeedInPieces(MonitorFrameSplitter& splitter, const std::string& bytes, size_t piece) {
  Cut cut;
  for (size_t at = 0; at < bytes.size() && cut.followed; at += piece)
    cut.followed = splitter.Feed(std::string_view(bytes).substr(at, piece), [&](const MonitorFrame& frame) {
      cut.frames.emplace_back(frame.kind, std::string(frame.body));
    });
  return cut;
}

TEST(MonitorFrames, MessagesComeWholeHoweverTheStreamIsCut) {
  const std::string stream = Kind(0) + "hello" + kMarker + Kind(2) + std::string("rec\0ord", 7) + kMarker + Kind(1) +
                             kMarker + Kind(7) + "<EOL" + kMarker;
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {0, "hello"}, {2, std::string("rec\0ord", 7)}, {1, ""}, {7, "<EOL"}};
  for (const size_t piece : {size_t{1}, size_t{2}, size_t{5}, size_t{6}, size_t{7}, stream.size()}) {
    MonitorFrameSplitter splitter;
    const Cut cut = FeedInPieces(splitter, stream, piece);
    EXPECT_TRUE(cut.followed) << piece;
    EXPECT_EQ(cut.frames, expected) << "pieces of " << piece;
    EXPECT_EQ(splitter.Held(), 0u) << piece;
  }
}

TEST(MonitorFrames, MessagesTooShortForAKindAreDroppedAndCounted) {
  MonitorFrameSplitter splitter;
  const Cut cut = FeedInPieces(splitter, kMarker + "abc" + kMarker + Kind(1) + "x" + kMarker, 100);
  ASSERT_EQ(cut.frames.size(), 1u);
  EXPECT_EQ(cut.frames[0].second, "x");
  EXPECT_EQ(splitter.ShortMessages(), 2u);
}

TEST(MonitorFrames, AMessageWithoutItsMarkerIsBounded) {
  const struct {
    const char* name;
    size_t held;
    bool followed;
  } cases[] = {
      {"at the bound", kMonitorFrameLimit, true},
      {"one byte beyond", kMonitorFrameLimit + 1, false},
      {"far beyond", 4 * kMonitorFrameLimit, false},
  };
  for (const auto& c : cases) {
    MonitorFrameSplitter splitter;
    EXPECT_EQ(FeedInPieces(splitter, std::string(c.held, 'a'), 4096).followed, c.followed) << c.name;
  }
  // What came whole before the long message still counts.
  MonitorFrameSplitter splitter;
  const Cut cut = FeedInPieces(splitter, Kind(1) + "ok" + kMarker + std::string(kMonitorFrameLimit + 1, 'b'),
                               kMonitorFrameLimit * 2);
  EXPECT_FALSE(cut.followed);
  ASSERT_EQ(cut.frames.size(), 1u);
  EXPECT_EQ(cut.frames[0].second, "ok");
}

TEST(MonitorRecords, FieldsAreReadWithinTheirBounds) {
  EXPECT_FALSE(DecodeTraceRecord(std::string(47, '\0')).has_value()) << "shorter than its header";
  const std::string full = RecordBytes(61234, 3, "global", "api", "the text");
  const std::optional<MonitorTraceFields> record = DecodeTraceRecord(full);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->milliseconds, 61234u);
  EXPECT_EQ(record->processId, 4321u);
  EXPECT_EQ(record->threadId, 8765u);
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(record->logName, "global");
  EXPECT_EQ(record->groupName, "api");
  EXPECT_EQ(record->text, "the text");

  // Names that fill their fields, and a text without its NUL at the end of
  // the message.
  std::string unterminated = RecordBytes(0, 1, "ABCDEFGHIJKL", "abcdefgh", "tail");
  unterminated.pop_back();
  const std::optional<MonitorTraceFields> filled = DecodeTraceRecord(unterminated);
  ASSERT_TRUE(filled.has_value());
  EXPECT_EQ(filled->logName, "ABCDEFGHIJKL");
  EXPECT_EQ(filled->groupName, "abcdefgh");
  EXPECT_EQ(filled->text, "tail");
  EXPECT_EQ(DecodeTraceRecord(unterminated.substr(0, 48))->text, "") << "a header alone";
}

TEST(MonitorHello, NamesProcessAndModule) {
  const struct {
    const char* hello;
    const char* process;
    const char* module;
  } cases[] = {
      {"qlmonitor connect: version=2 pid=4242 module=00abcdef", "4242", "00abcdef"},
      {"qlmonitor connect: version=2 pid=17", "17", ""},
      {"qlmonitor connect: colour=blue module=1 pid=9 extra=x", "9", "1"},
      {"qlmonitor connect: pid=", "", ""},
      {"qlmonitor connect: pid", "", ""},
      {"no colon pid=3 module=4", "", ""},
      {"::: pid=8", "", ""},
      {"a:b:pid=5 module=c:d", "", "c:d"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string process, module;
    ParseMonitorHello(c.hello, process, module);
    EXPECT_EQ(process, c.process) << c.hello;
    EXPECT_EQ(module, c.module) << c.hello;
  }
}

TEST(MonitorLineFormats, DisplayAndCaptureLines) {
  MonitorTraceFields record{1234567, 4321, 8765, 2, "global", "api", "text"};
  MonitorClientInfo client{"77", "1234abcd", 3, 5};
  EXPECT_EQ(DisplayRecordLine(record, "text", nullptr), "  1234.567 2 api      global       | text");
  EXPECT_EQ(DisplayRecordLine(record, "text", &client), "  1234.567 77 1234abcd 3 5 2 api      global       | text");
  record.milliseconds = 5;
  EXPECT_EQ(DisplayRecordLine(record, "", nullptr), "     0.005 2 api      global       | ");
  EXPECT_EQ(FormatMonitorLine(record, "text"), "     0.005 ~p=4321 ~t=8765 ~v=2 ~g=api ~s=global | text\n");
  EXPECT_EQ(DisplayTextLine("plain", nullptr), " | plain");
  EXPECT_EQ(DisplayTextLine("plain", &client), " 77 1234abcd 3 5 | plain");
  EXPECT_EQ(FormatMonitorText("plain\r\n", nullptr), "plain\r\n\n");
  EXPECT_EQ(FormatMonitorText("plain", &client), "~p=77 ~m=1234abcd ~c=5 plain\n");
  // The client prefix and the receiver's lines are cut as their buffers.
  client.moduleText = std::string(200, 'm');
  EXPECT_EQ(FormatMonitorText("x", &client), ("~p=77 ~m=" + std::string(90, 'm')) + "x\n");
  EXPECT_EQ(ErrorLine(10048, std::string(300, 'd')).size(), 199u);
  EXPECT_EQ(ConnectedLine(4, "127.0.0.1", 5000), "ClientConnection: id = 4, ip=127.0.0.1, port = 5000");
  EXPECT_EQ(DisconnectedLine(4, "gone"), "Client Disconnected: ConnectionId = 4, Description = gone");
}

TEST(MonitorLineFormats, TrailingWhiteSpaceIsTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"text\r", "text"}, {"text\n", "text"}, {"text  ", "text"}, {"text \t\v\f\r\n", "text"},
      {"  inner  space \n", "  inner  space"}, {" \r\n", ""}, {"", ""},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimTrailingSpace(text), trimmed) << text;
}

}  // namespace
}  // namespace ql::monitor::test
