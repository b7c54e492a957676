// The fake debug monitor, fed by hand-made bytes rather than by the trace
// client, so that the client's tests can rely on what it decodes.
#include "testing/fakemonitor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/messages.h"
#include "platform/net/tcpclient.h"
#include "testing/temphome.h"

namespace ql::testing::test {

namespace {

using ql::testing::DecodeMonitorHello;
using ql::testing::DecodeMonitorTrace;
using ql::testing::FakeDebugMonitor;
using ql::testing::MonitorTrace;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// A record written out byte by byte: 5 ms, process 0x01020304, thread 7,
// level 3, log "glob", group "api", text "hi".
std::string HandMadeRecord() {
  std::string record = Bytes({48, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 4, 3, 2, 1, 7, 0, 0, 0, 0, 0, 0, 0, 3, 0});
  record += std::string("glob\0\0\0\0\0\0\0\0", 12);
  record += std::string("api\0\0\0\0\0", 8);
  record += Bytes({3, 0});
  record += std::string("hi\0", 3);
  return record;
}

TEST(MonitorTraceDecoding, ReadsEveryFieldAtItsOffset) {
  MonitorTrace trace;
  ASSERT_TRUE(DecodeMonitorTrace(HandMadeRecord(), trace));
  EXPECT_EQ(trace.headerSize, 48u);
  EXPECT_EQ(trace.milliseconds, 5u);
  EXPECT_EQ(trace.processId, 0x01020304u);
  EXPECT_EQ(trace.threadId, 7u);
  EXPECT_EQ(trace.level, 3);
  EXPECT_EQ(trace.logName, "glob");
  EXPECT_EQ(trace.groupName, "api");
  EXPECT_EQ(trace.textLength, 3);
  EXPECT_EQ(trace.text, "hi");
}

TEST(MonitorTraceDecoding, RefusesMalformedRecords) {
  struct Case {
    const char* what;
    size_t offset;
    char value;
  };
  const Case cases[] = {
      {"header size not 48", 0, 47},
      {"length field too long", 46, 4},
      {"log name without its NUL", 37, 'x'},
      {"group name padding not zero", 45, 'x'},
      {"text without its NUL", 50, 'x'},
  };
  for (const Case& c : cases) {
    std::string record = HandMadeRecord();
    record[c.offset] = c.value;
    MonitorTrace trace;
    EXPECT_FALSE(DecodeMonitorTrace(record, trace)) << c.what;
  }
  MonitorTrace trace;
  EXPECT_FALSE(DecodeMonitorTrace(HandMadeRecord().substr(0, 40), trace)) << "shorter than the header";
}

TEST(MonitorHelloDecoding, ReadsTheNameValueWords) {
  std::map<std::string, std::string> fields;
  ASSERT_TRUE(DecodeMonitorHello("qlmonitor connect: version=2 pid=77 module=0000002a", fields));
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"version", "2"}, {"pid", "77"}, {"module", "0000002a"}}));
  EXPECT_FALSE(DecodeMonitorHello("hello: version=2", fields));
}

class FakeMonitorTest : public ql::testing::TempHomeTest {};

TEST_F(FakeMonitorTest, WindowAnswersTheProbeAndKeepsEveryRecord) {
  FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  HWND found = FindWindowW(u"QuillonMonSvrClass1.1", u"QuillonMonitorWnd");
  ASSERT_EQ(found, monitor.Window());
  EXPECT_EQ(SendMessageW(found, 0x505, 0, 0), 0x514C4D31);
  EXPECT_EQ(monitor.Probes(), 1u);

  std::string record = HandMadeRecord();
  for (const ULONG_PTR kind : {1u, 2u, 9u}) {
    COPYDATASTRUCT data{kind, static_cast<DWORD>(record.size()), record.data()};
    EXPECT_EQ(SendMessageW(found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
  }
  ASSERT_EQ(monitor.Messages().size(), 3u);
  EXPECT_EQ(monitor.Messages()[0].connection, 0);
  EXPECT_EQ(monitor.Messages()[2].kind, 9u);
  EXPECT_EQ(monitor.Messages()[1].payload, record);
  ASSERT_EQ(monitor.Traces().size(), 1u);
  EXPECT_EQ(monitor.Traces()[0].text, "hi");
}

TEST_F(FakeMonitorTest, TcpStreamIsSplitAtTheEndMarkerWhereverTheChunksEnd) {
  FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  ql::net::TcpClientSink sink;
  ql::net::TcpClient client(sink);
  ASSERT_EQ(client.Connect("127.0.0.1", monitor.TcpPort()), 0);
  ASSERT_TRUE(monitor.PollUntil([&] {
    client.DoEvents();
    return client.State() == ql::net::TcpState::Connected && monitor.ConnectionCount() == 1;
  }));

  const std::string marker("<EOL\n\r", 6);
  const std::string stream = Bytes({0, 0, 0, 0}) + "qlmonitor connect: version=2 pid=1 module=00000000" + marker +
                             Bytes({2, 0, 0, 0}) + HandMadeRecord() + marker + Bytes({1, 0}) + marker +
                             Bytes({1, 0, 0, 0}) + "a line" + marker;
  // Cut in the middle of a marker and of a kind.
  for (const std::string& chunk : {stream.substr(0, 53), stream.substr(53, 61), stream.substr(114)}) {
    size_t sent = 0;
    ASSERT_TRUE(monitor.PollUntil([&] {
      client.DoEvents();
      sent += client.Send(chunk.data() + sent, chunk.size() - sent).accepted;
      return sent == chunk.size();
    }));
  }
  ASSERT_TRUE(monitor.PollUntil([&] { return monitor.Messages().size() == 3; }));
  const auto& messages = monitor.Messages();
  EXPECT_EQ(messages[0].connection, 1);
  EXPECT_EQ(messages[0].kind, 0u);
  EXPECT_EQ(messages[1].kind, 2u);
  EXPECT_EQ(messages[1].payload, HandMadeRecord());
  EXPECT_EQ(messages[2].kind, 1u);
  EXPECT_EQ(messages[2].payload, "a line");
  EXPECT_EQ(monitor.MalformedMessages(), 1u);
}

}  // namespace

}  // namespace ql::testing::test
