// The trace client against the fake debug monitor: in this process, in a
// process of its own (for the cross-process window), and over TCP on
// 127.0.0.1.
#include "framework/monitorclient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "api/monitor.h"
#include "framework/monitorprotocol.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "platform/net/clock.h"
#include "platform/net/tcpclient.h"
#include "platform/ticks.h"
#include "testing/childprocess.h"
#include "testing/fakemonitor.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using ql::testing::FakeDebugMonitor;
using ql::testing::MonitorMessage;
using ql::testing::MonitorTrace;

void PutLe(std::string& bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A field of `width` bytes: the text, then zeros.
std::string Field(std::string_view text, size_t width) {
  std::string field(text);
  field.resize(width, '\0');
  return field;
}

// A trace record as the monitor expects it, from this thread.
std::string ExpectedRecord(uint32_t milliseconds, uint16_t level, std::string_view logName, std::string_view groupName,
                           std::string_view text) {
  std::string record;
  PutLe(record, 48, 4);
  PutLe(record, 0, 4);
  PutLe(record, milliseconds, 4);
  PutLe(record, GetCurrentProcessId(), 4);
  PutLe(record, GetCurrentThreadId(), 4);
  PutLe(record, 0, 4);
  PutLe(record, level, 2);
  record += Field(logName, 12);
  record += Field(groupName, 8);
  PutLe(record, text.size() + 1, 2);
  record += text;
  record += '\0';
  return record;
}

std::string HexToBytes(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// Restores the cross-process message timeout.
class RemoteTimeout {
 public:
  explicit RemoteTimeout(DWORD milliseconds) : saved_(ql::RemoteMessageTimeout()) {
    ql::SetRemoteMessageTimeout(milliseconds);
  }
  ~RemoteTimeout() { ql::SetRemoteMessageTimeout(saved_); }

 private:
  DWORD saved_;
};

class MonitorClientTest : public ql::testing::TempHomeTest {};

// ---- window transport ------------------------------------------------------

TEST_F(MonitorClientTest, RecordReachesTheMonitorWindowByteForByte) {
  FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  ASSERT_TRUE(client.Connect());
  EXPECT_EQ(monitor.Probes(), 1u);

  client.SendTrace(65123, 2, "glob", "api", "hello");
  ASSERT_EQ(monitor.Messages().size(), 1u);
  EXPECT_EQ(monitor.Messages()[0].kind, 2u);
  EXPECT_EQ(monitor.Messages()[0].payload, ExpectedRecord(65123, 2, "glob", "api", "hello"));
  // No hello on this transport.
  EXPECT_EQ(monitor.CountOfKind(kMonitorHello), 0u);
}

TEST_F(MonitorClientTest, OverlongFieldsAreCutToFitTheRecord) {
  FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  ASSERT_TRUE(client.Connect());

  const std::string longest(9951, 't');
  client.SendTrace(1, 1, "session12345", "printers", longest.c_str());
  client.SendTrace(2, 1, "s", "g", (longest + "overflow").c_str());
  client.SendTraceW(3, 9, u"glob", u"emul", u"euro \u20ac");
  client.SendTraceW(4, 9, u"caf\u00e9", u"api", u"na\u00efve");
  ASSERT_EQ(monitor.Messages().size(), 4u);
  EXPECT_EQ(monitor.Messages()[0].payload, ExpectedRecord(1, 1, "session1234", "printer", longest));
  EXPECT_EQ(monitor.Messages()[0].payload.size(), 10000u);
  EXPECT_EQ(monitor.Messages()[1].payload, ExpectedRecord(2, 1, "s", "g", longest));
  // A text with no narrow form goes as the empty text.
  EXPECT_EQ(monitor.Messages()[2].payload, ExpectedRecord(3, 9, "glob", "emul", ""));
  EXPECT_EQ(monitor.Messages()[3].payload, ExpectedRecord(4, 9, "caf\xe9", "api", "na\xefve"));
}

TEST_F(MonitorClientTest, WithoutAProvenMonitorNothingIsSent) {
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  EXPECT_FALSE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "dropped");

  // A window of the class that does not give the monitor's answer.
  FakeDebugMonitor impostor;
  impostor.SetProbeAnswer(1);
  ASSERT_TRUE(impostor.OpenWindow());
  EXPECT_FALSE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "dropped");
  EXPECT_EQ(impostor.Probes(), 1u);
  EXPECT_TRUE(impostor.Messages().empty());
}

TEST_F(MonitorClientTest, MonitorWindowThatGoesAwayIsForgotten) {
  FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  ASSERT_TRUE(client.Connect());
  monitor.CloseWindow();
  client.SendTrace(1, 1, "glob", "api", "dropped");
  EXPECT_FALSE(client.IsConnected());

  // Found again only by the next Connect.
  ASSERT_TRUE(monitor.OpenWindow());
  client.SendTrace(1, 1, "glob", "api", "still dropped");
  EXPECT_TRUE(monitor.Messages().empty());
  ASSERT_TRUE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "arrives");
  ASSERT_EQ(monitor.Traces().size(), 1u);
  EXPECT_EQ(monitor.Traces()[0].text, "arrives");
}

TEST_F(MonitorClientTest, RecordReachesAMonitorInAnotherProcess) {
  ql::testing::ChildProcess peer(QL_FAKE_MONITOR_PEER, {"serve"});
  ASSERT_TRUE(peer.Started());
  ASSERT_EQ(peer.ReadLine(), "ready");
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  ASSERT_TRUE(client.Connect());

  client.SendTraceW(777, 3, u"4", u"comms", u"sent \"%s\" to host");
  const auto line = peer.ReadLine();
  ASSERT_TRUE(line.has_value());
  const std::string prefix = "message 2 ";
  ASSERT_EQ(line->substr(0, prefix.size()), prefix);
  EXPECT_EQ(HexToBytes(line->substr(prefix.size())), ExpectedRecord(777, 3, "4", "comms", "sent \"%s\" to host"));
  EXPECT_TRUE(client.IsConnected());
}

TEST_F(MonitorClientTest, StalledMonitorCostsOneTimeoutThenIsDropped) {
  ql::testing::ChildProcess peer(QL_FAKE_MONITOR_PEER, {"stall"});
  ASSERT_TRUE(peer.Started());
  ASSERT_EQ(peer.ReadLine(), "ready");
  const RemoteTimeout timeout(200);
  TMonitorClient client(TMonitorClient::kTransportWindow, u"127.0.0.1", kMonitorPort);
  ASSERT_TRUE(client.Connect());

  const auto start = std::chrono::steady_clock::now();
  client.SendTrace(1, 1, "glob", "api", "never answered");
  client.SendTrace(2, 1, "glob", "api", "not even tried");
  // A bound against hanging, far above the one timeout it costs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_FALSE(client.IsConnected());
}

// ---- TCP transport ---------------------------------------------------------

std::string HelloText(uint32_t moduleId) {
  char text[80];
  snprintf(text, sizeof text, "qlmonitor connect: version=2 pid=%u module=%8.8x",
           static_cast<unsigned>(GetCurrentProcessId()), static_cast<unsigned>(moduleId));
  return text;
}

std::vector<std::string> TraceTexts(const FakeDebugMonitor& monitor) {
  std::vector<std::string> texts;
  for (const MonitorTrace& trace : monitor.Traces()) texts.push_back(trace.text);
  return texts;
}

TEST_F(MonitorClientTest, TcpSendsTheHelloThenFramedRecords) {
  FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", monitor.TcpPort());
  client.SetModuleId(0x123456789Aull);
  ASSERT_TRUE(client.Connect());
  client.SendTrace(65123, 2, "glob", "api", "first");
  client.SendTrace(65124, 3, "glob", "emul", "second");
  ASSERT_TRUE(monitor.PollUntil([&] {
    client.DoEvents();
    return monitor.Messages().size() == 3;
  }));

  const std::vector<MonitorMessage>& messages = monitor.Messages();
  EXPECT_EQ(messages[0].kind, kMonitorHello);
  EXPECT_EQ(messages[0].payload, HelloText(0x3456789A));
  EXPECT_EQ(messages[1].kind, kMonitorTrace);
  EXPECT_EQ(messages[1].payload, ExpectedRecord(65123, 2, "glob", "api", "first"));
  EXPECT_EQ(messages[2].payload, ExpectedRecord(65124, 3, "glob", "emul", "second"));
  EXPECT_EQ(monitor.MalformedMessages(), 0u);
  EXPECT_EQ(client.State(), TMonitorClient::kConnected);

  // Connecting again while connected changes nothing.
  EXPECT_TRUE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "third");
  ASSERT_TRUE(monitor.PollUntil([&] { return monitor.Messages().size() == 4; }));
  EXPECT_EQ(monitor.CountOfKind(kMonitorHello), 1u);
  EXPECT_EQ(monitor.ConnectionCount(), 1u);
}

// A monitor whose accept queue is full: the system drops further connection
// requests, so a client's attempt stays pending until the monitor takes the
// connection that fills the queue (the client then gets in when it tries
// again, after about a second).
class FullMonitor {
 public:
  bool Open() {
    if (monitor.ListenTcp(0) != 0 || filler_.Connect("127.0.0.1", monitor.TcpPort()) != 0) return false;
    for (int i = 0; i < 1000 && filler_.State() != ql::net::TcpState::Connected; ++i) {
      filler_.DoEvents();
      Sleep(1);
    }
    return filler_.State() == ql::net::TcpState::Connected;
  }

  FakeDebugMonitor monitor;

 private:
  ql::net::TcpClientSink sink_;
  ql::net::TcpClient filler_{sink_};
};

TEST_F(MonitorClientTest, LinesQueuedWhileConnectingArriveInOrderOnceConnected) {
  FullMonitor full;
  ASSERT_TRUE(full.Open());
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", full.monitor.TcpPort());
  ASSERT_TRUE(client.Connect());
  for (const char* text : {"one", "two", "three"}) client.SendTrace(1, 1, "glob", "api", text);
  EXPECT_EQ(client.State(), TMonitorClient::kConnecting);
  EXPECT_EQ(client.PendingMessages(), 4u);

  ASSERT_TRUE(full.monitor.PollUntil([&] {
    client.DoEvents();
    return full.monitor.Messages().size() == 4;
  }));
  const std::vector<MonitorMessage>& messages = full.monitor.Messages();
  EXPECT_EQ(messages[0].kind, kMonitorHello);
  EXPECT_EQ(TraceTexts(full.monitor), (std::vector<std::string>{"one", "two", "three"}));
  for (const MonitorMessage& message : messages) EXPECT_EQ(message.connection, 2);
  EXPECT_EQ(client.PendingMessages(), 0u);
}

TEST_F(MonitorClientTest, ConnectionThatDoesNotComeUpTimesOutAndDropsItsQueue) {
  FullMonitor full;
  ASSERT_TRUE(full.Open());
  ql::net::ManualClock clock;
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", full.monitor.TcpPort(), clock);
  ASSERT_TRUE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "waiting");
  EXPECT_EQ(client.PendingMessages(), 2u);

  clock.Advance(TMonitorClient::kConnectTimeoutMs - 1);
  client.DoEvents();
  EXPECT_TRUE(client.IsConnected());
  clock.Advance(1);
  client.DoEvents();
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(client.PendingMessages(), 0u);
  client.SendTrace(1, 1, "glob", "api", "dropped");
  EXPECT_EQ(client.PendingMessages(), 0u);
}

TEST_F(MonitorClientTest, VanishedTcpMonitorIsLeftAndANewConnectionStartsClean) {
  FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", monitor.TcpPort());
  ASSERT_TRUE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "before");
  ASSERT_TRUE(monitor.PollUntil([&] { return monitor.Messages().size() == 2; }));

  monitor.CloseConnections();
  ASSERT_TRUE(monitor.PollUntil([&] {
    client.SendTrace(1, 1, "glob", "api", "into the void");
    return !client.IsConnected();
  }));

  ASSERT_TRUE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "after");
  ASSERT_TRUE(monitor.PollUntil([&] {
    client.DoEvents();
    return monitor.Messages().size() == 4;
  }));
  EXPECT_EQ(monitor.Messages()[2].connection, 2);
  EXPECT_EQ(monitor.Messages()[2].kind, kMonitorHello);
  EXPECT_EQ(monitor.Messages()[3].payload, ExpectedRecord(1, 1, "glob", "api", "after"));
}

TEST_F(MonitorClientTest, CongestionDropsWholeOldMessagesAndKeepsTheFraming) {
  FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", monitor.TcpPort());
  ASSERT_TRUE(client.Connect());
  ASSERT_TRUE(monitor.PollUntil([&] { return monitor.Messages().size() == 1; }));

  // The monitor reads nothing now: fill the socket, then the queue.
  const std::string filling(9000, 'f');
  int sent = 0;
  auto sendNumbered = [&] {
    char text[16];
    snprintf(text, sizeof text, "%08d", sent++);
    client.SendTrace(1, 1, "glob", "api", (text + filling).c_str());
  };
  while (client.PendingMessages() == 0 && sent < 100000) sendNumbered();
  ASSERT_GT(client.PendingMessages(), 0u);
  for (int i = 0; i < 60; ++i) sendNumbered();
  const uint64_t dropped = client.DroppedMessages();
  EXPECT_GT(dropped, 0u);
  EXPECT_LE(client.PendingMessages() * 9058, TMonitorClient::kPendingLimitBytes + 2 * 9058);
  EXPECT_TRUE(client.IsConnected());

  ASSERT_TRUE(monitor.PollUntil([&] {
    client.DoEvents();
    return client.PendingMessages() == 0 && monitor.CountOfKind(kMonitorTrace) + dropped == static_cast<size_t>(sent);
  }));
  EXPECT_EQ(monitor.MalformedMessages(), 0u);
  const std::vector<MonitorTrace> traces = monitor.Traces();
  ASSERT_EQ(traces.size(), monitor.CountOfKind(kMonitorTrace));
  int previous = -1;
  for (const MonitorTrace& trace : traces) {
    const int number = std::stoi(trace.text.substr(0, 8));
    EXPECT_GT(number, previous);
    previous = number;
  }
  EXPECT_EQ(previous, sent - 1) << "the newest message is never the one dropped";
}

TEST_F(MonitorClientTest, OnlyALoopbackServerIsUsed) {
  struct Case {
    const char16_t* server;
    bool refused;
  };
  const Case cases[] = {
      {u"127.0.0.1", false},       {u"127.1.2.3", false}, {u"localhost", false}, {u"LocalHost", false},
      {u"::1", false},             {u"::ffff:127.0.0.1", false}, {u"192.0.2.1", true}, {u"10.0.0.1", true},
      {u"monitor.example", true},  {u"::ffff:192.0.2.1", true},  {u"", true},         {u"127.0.0.1\u0100", true},
  };
  for (const Case& c : cases) {
    TMonitorClient client(TMonitorClient::kTransportTcp, c.server, kMonitorPort);
    EXPECT_EQ(client.ServerRefused(), c.refused) << ql::Utf16ToUtf8(c.server);
    if (c.refused) {
      EXPECT_FALSE(client.Connect());
      EXPECT_EQ(client.State(), TMonitorClient::kNotConnected);
    }
  }
  TMonitorClient window(TMonitorClient::kTransportWindow, u"192.0.2.1", kMonitorPort);
  EXPECT_FALSE(window.ServerRefused());
}

// Any local user may listen on a loopback port: a listener of another user
// is connected to and let go again, without the hello or any trace line.
TEST_F(MonitorClientTest, AListenerOfAnotherUserGetsNothing) {
  ql::testing::OtherUserListener listener;
  ASSERT_TRUE(listener.Started());
  TMonitorClient client(TMonitorClient::kTransportTcp, u"127.0.0.1", listener.Port());
  // Over loopback the connection may come up, and be let go, at once.
  client.Connect();
  client.SendTrace(1, 1, "glob", "api", "Password: secret");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.State() == TMonitorClient::kConnecting && std::chrono::steady_clock::now() < deadline) {
    client.DoEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(client.State(), TMonitorClient::kNotConnected);
  client.SendTrace(2, 1, "glob", "api", "more");
  client.DoEvents();
  EXPECT_EQ(listener.Finish(), (ql::testing::OtherUserListener::Received{1, 0}));
}

TEST_F(MonitorClientTest, SettingsComeFromTheIniSectionAndEndAStaleConnection) {
  FakeDebugMonitor monitor;
  ASSERT_EQ(monitor.ListenTcp(), 0);
  const std::string ini = Home().WriteFile(
      "monitor.ini", "[DebugLog]\r\nDbgTransport=1\r\nDbgServer=127.0.0.1\r\nDbgPort=" +
                         std::to_string(monitor.TcpPort()) + "\r\n[Other]\r\nDbgPort=7\r\n");
  const std::u16string iniPath = Home().WidePath("monitor.ini");
  TMonitorClient client(TMonitorClient::kTransportWindow, u"localhost", kMonitorPort);
  client.LoadSettings(iniPath.c_str(), nullptr);
  EXPECT_EQ(client.Transport(), TMonitorClient::kTransportTcp);
  EXPECT_EQ(client.Server(), u"127.0.0.1");
  EXPECT_EQ(client.Port(), monitor.TcpPort());
  ASSERT_TRUE(client.Connect());

  // Reading the same values again keeps the connection; new ones end it.
  client.LoadSettings(iniPath.c_str(), u"DebugLog");
  EXPECT_TRUE(client.IsConnected());
  client.LoadSettings(iniPath.c_str(), u"Other");
  EXPECT_EQ(client.Port(), 7);
  EXPECT_EQ(client.Server(), u"127.0.0.1");
  EXPECT_FALSE(client.IsConnected());

  const std::u16string missing = Home().WidePath("missing.ini");
  client.LoadSettings(missing.c_str(), nullptr);
  EXPECT_EQ(client.Transport(), TMonitorClient::kTransportTcp);
  EXPECT_EQ(client.Port(), 7);
}

TEST_F(MonitorClientTest, UnknownTransportNeverConnects) {
  FakeDebugMonitor monitor;
  ASSERT_TRUE(monitor.OpenWindow());
  TMonitorClient client(7, u"127.0.0.1", kMonitorPort);
  EXPECT_FALSE(client.Connect());
  client.SendTrace(1, 1, "glob", "api", "dropped");
  EXPECT_EQ(monitor.Probes(), 0u);
  EXPECT_TRUE(monitor.Messages().empty());
}

}  // namespace

}  // namespace ql::framework::test
