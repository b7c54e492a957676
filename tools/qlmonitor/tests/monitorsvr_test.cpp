// The receiver with the framework's real trace client in another process,
// by the monitor's window and by TCP on 127.0.0.1; malformed TCP input from
// a raw socket; the listener's restarts; a second monitor of the user.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "monitortesting.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::monitor::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::TempHome;

const std::string kMarker("<EOL\n\r", 6);

std::string Message(uint32_t kind, const std::string& body) {
  return std::string(reinterpret_cast<const char*>(&kind), 4) + body + kMarker;
}

bool HasLine(const TestList& list, const std::string& line) {
  return std::find(list.lines.begin(), list.lines.end(), line) != list.lines.end();
}

bool HasLineStarting(const TestList& list, const std::string& prefix) {
  return std::any_of(list.lines.begin(), list.lines.end(),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// A plain blocking socket to the monitor: the bytes a broken or hostile
// client would send.
class RawClient {
 public:
  // Without waiting, the connection is still being made when it returns.
  explicit RawClient(uint16_t port, bool wait = true) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (!wait) fcntl(fd_, F_SETFL, O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                 (!wait && errno == EINPROGRESS);
  }
  ~RawClient() { Close(); }
  bool Connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // Whether the monitor has closed its end (nothing more to read).
  bool ClosedByPeer() {
    char byte;
    const ssize_t got = recv(fd_, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno == ECONNRESET);
  }

 private:
  int fd_;
  bool connected_ = false;
};

class MonitorReceiverTest : public MonitorTest {
 protected:
  // Runs the peer to its end, serving the monitor meanwhile.
  void RunPeer(const std::vector<std::string>& arguments) {
    const std::unique_ptr<ChildProcess> peer = StartPeer(arguments);
    ASSERT_TRUE(peer->Started());
    std::optional<int> status;
    ASSERT_TRUE(PumpUntil([&] { return (status = peer->WaitForExit(0)).has_value(); })) << peer->Unread();
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << peer->Unread();
    peerOutput_ = peer->Unread();
  }
  std::string Port() { return std::to_string(core_->Receiver().ListeningPort()); }

  std::string peerOutput_;
};

TEST_F(MonitorReceiverTest, StartsBothTransports) {
  StartCore();
  EXPECT_EQ(list_.lines, (std::vector<std::string>{"Server listening", "** TCP/IP Server listening"}));
  EXPECT_TRUE(core_->Receiver().IsListening());
  EXPECT_NE(core_->Receiver().ListeningPort(), 0);
  EXPECT_TRUE(errorBoxes_.empty());
}

TEST_F(MonitorReceiverTest, ARecordByWindowIsShownAndCaptured) {
  StartCore();
  const std::string capture = Home().Path("qllog.txt");
  ASSERT_TRUE(core_->Lines().StartCapture(ql::Utf8ToUtf16(capture)));
  RunPeer({"client", "window", "0", "trace:61002:2:global:api:opened \\r\\n", "send:1:a text line\\r\\n"});
  EXPECT_EQ(peerOutput_, "connected\nsent\n");
  ASSERT_EQ(list_.lines.size(), 4u);
  EXPECT_EQ(list_.lines[2], "    61.002 2 api      global       | opened");
  EXPECT_EQ(list_.lines[3], " | a text line");
  const std::string captured = TempHome::ReadFile(capture);
  EXPECT_NE(captured.find(" ~v=2 ~g=api ~s=global | opened\n"), std::string::npos) << captured;
  EXPECT_NE(captured.find("    61.002 ~p="), std::string::npos) << captured;
  EXPECT_EQ(captured.substr(captured.find("a text")), "a text line\r\n\n");
  EXPECT_EQ(captured.find("Server"), std::string::npos) << "no status lines";
}

TEST_F(MonitorReceiverTest, WindowKindsThreeAndFourAreTextsAndRecordsOthersAreIgnored) {
  StartCore();
  const std::string record = EscapedBytes(RecordBytes(1500, 4, "9", "emul", "by kind"));
  const struct {
    const char* kind;
    std::string payload;
    const char* shown;
  } cases[] = {
      {"1", "one", " | one"},
      {"3", "three", " | three"},
      {"2", record, "     1.500 4 emul     9            | by kind"},
      {"4", record, "     1.500 4 emul     9            | by kind"},
      {"3", "up to\\x00 the NUL", " | up to"},
      {"0", "qlmonitor connect: pid=1", nullptr},
      {"5", "five", nullptr},
      {"4", EscapedBytes(std::string(47, 'r')), nullptr},
  };
  for (const auto& c : cases) {
    const size_t before = list_.lines.size();
    RunPeer({"client", "window", "0", std::string("send:") + c.kind + ":" + c.payload});
    if (c.shown) {
      ASSERT_EQ(list_.lines.size(), before + 1) << c.kind << " " << c.payload;
      EXPECT_EQ(list_.lines.back(), c.shown);
    } else {
      EXPECT_EQ(list_.lines.size(), before) << c.kind << " " << c.payload;
    }
  }
  EXPECT_EQ(core_->Receiver().IgnoredMessages(), 1u) << "the record shorter than its header";
}

TEST_F(MonitorReceiverTest, ATcpClientIsNamedByItsHelloAndCounted) {
  StartCore();
  RunPeer({"client", "tcp", Port(), "trace:2000:1:global:comms:first", "send:1:second", "send:9:ignored",
           "send:1:fourth"});
  ASSERT_TRUE(PumpUntil([&] { return HasLineStarting(list_, " | Client Disconnected: ConnectionId = 0"); }));
  ASSERT_GE(list_.lines.size(), 7u);
  EXPECT_TRUE(list_.lines[2].starts_with(" | ClientConnection: id = 0, ip=127.0.0.1, port = ")) << list_.lines[2];
  // " <pid> <module> <connection id> <count> | <text>"
  const std::string& hello = list_.lines[3];
  EXPECT_TRUE(hello.starts_with(" ")) << hello;
  EXPECT_NE(hello.find(" 1234abcd 0 0 | qlmonitor connect: version=2 pid="), std::string::npos) << hello;
  const std::string processId = hello.substr(1, hello.find(' ', 1) - 1);
  EXPECT_EQ(hello, " " + processId + " 1234abcd 0 0 | qlmonitor connect: version=2 pid=" + processId +
                       " module=1234abcd");
  EXPECT_EQ(list_.lines[4], "     2.000 " + processId + " 1234abcd 0 1 1 comms    global       | first");
  EXPECT_EQ(list_.lines[5], " " + processId + " 1234abcd 0 2 | second");
  EXPECT_EQ(list_.lines[6], " " + processId + " 1234abcd 0 4 | fourth") << "the ignored kind counted";
  EXPECT_EQ(core_->Receiver().ClientCount(), 0u);
}

// Another user's process that reaches the TCP listener is let go unheard:
// its lines neither show nor cost the list anything.
TEST_F(MonitorReceiverTest, AClientOfAnotherUserIsRefused) {
  StartCore();
  const uint16_t port = core_->Receiver().ListeningPort();
  ql::testing::OtherUserClient spoofer(port, Message(1, std::string("spoofed line") + '\0'));
  ASSERT_TRUE(spoofer.Sent());
  ASSERT_TRUE(PumpUntil([&] { return HasLineStarting(list_, " | DEBUG> FireError: ErrorCode = 10013"); }));
  EXPECT_FALSE(std::any_of(list_.lines.begin(), list_.lines.end(),
                           [](const std::string& line) { return line.find("spoofed") != std::string::npos; }));
  EXPECT_EQ(core_->Receiver().ClientCount(), 0u);
}

TEST_F(MonitorReceiverTest, AHelloWithoutModuleLeavesTheModuleEmpty) {
  StartCore();
  RawClient client(core_->Receiver().ListeningPort());
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Send(Message(0, "qlmonitor connect: version=2 pid=31 colour=red") + Message(1, "next")));
  ASSERT_TRUE(PumpUntil([&] { return list_.lines.size() >= 5; }));
  EXPECT_EQ(list_.lines[3], " 31  0 0 | qlmonitor connect: version=2 pid=31 colour=red");
  EXPECT_EQ(list_.lines[4], " 31  0 1 | next");
}

TEST_F(MonitorReceiverTest, MalformedInputIsIgnoredOrEndsItsConnection) {
  StartCore();
  const uint16_t port = core_->Receiver().ListeningPort();
  // A record shorter than its header, a message too short for a kind.
  RawClient first(port);
  ASSERT_TRUE(first.Send(Message(2, std::string(47, 'x')) + "ab" + kMarker + Message(1, "still heard")));
  ASSERT_TRUE(PumpUntil([&] { return HasLine(list_, "   0 1 | still heard"); }));
  EXPECT_EQ(core_->Receiver().IgnoredMessages(), 2u);
  {
    // No marker before the connection ends.
    RawClient client(port);
    ASSERT_TRUE(client.Send(Message(1, "whole") + std::string("\1\0\0\0cut off", 11)));
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return HasLineStarting(list_, " | Client Disconnected: ConnectionId = 1"); }));
    EXPECT_TRUE(HasLine(list_, "   1 0 | whole"));
    EXPECT_FALSE(HasLineStarting(list_, "   1 1 |"));
  }
  {
    // A message that never ends.
    RawClient client(port);
    ASSERT_TRUE(client.Send(Message(1, "before") + std::string(100 * 1024, 'z')));
    ASSERT_TRUE(PumpUntil([&] {
      return HasLine(list_, " | Client Disconnected: ConnectionId = 1, Description = Message longer than 65536 bytes "
                            "without its end marker");
    })) << ::testing::PrintToString(list_.lines);
    EXPECT_TRUE(PumpUntil([&] { return client.ClosedByPeer(); }));
  }
  EXPECT_EQ(core_->Receiver().ClientCount(), 1u) << "the first client still connected";
}

TEST_F(MonitorReceiverTest, AThousandClientsAreServedAndTheNextIsRefused) {
  // Both ends of every connection live in this process.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2200) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 2200);
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur < 2200) GTEST_SKIP() << "too few descriptors: " << files.rlim_cur;
  StartCore();
  const uint16_t port = core_->Receiver().ListeningPort();
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < TMonitorSvr::kClientSlots; ++i) {
    clients.push_back(std::make_unique<RawClient>(port, false));
    ASSERT_TRUE(clients.back()->Connected()) << i;
    // A few at a time, so that the listener's queue never overflows.
    if (i % 20 == 19 || i + 1 == TMonitorSvr::kClientSlots) {
      ASSERT_TRUE(PumpUntil([&] { return core_->Receiver().ClientCount() == static_cast<size_t>(i) + 1; })) << i;
    }
  }
  EXPECT_TRUE(HasLineStarting(list_, " | ClientConnection: id = 999, "));
  RawClient refused(port);
  ASSERT_TRUE(PumpUntil([&] {
    return HasLineStarting(list_, " | DEBUG> FireError: ErrorCode = 10024, Description = Too many clients");
  }));
  EXPECT_TRUE(PumpUntil([&] { return refused.ClosedByPeer(); }));
  EXPECT_EQ(core_->Receiver().ClientCount(), static_cast<size_t>(TMonitorSvr::kClientSlots));
  // A slot set free takes the next client.
  clients[500].reset();
  ASSERT_TRUE(PumpUntil([&] { return HasLineStarting(list_, " | Client Disconnected: ConnectionId = 500"); }));
  RawClient next(port);
  EXPECT_TRUE(PumpUntil([&] { return list_.lines.back().starts_with(" | ClientConnection: id = 500, "); }));
  EXPECT_EQ(core_->Receiver().ClientCount(), static_cast<size_t>(TMonitorSvr::kClientSlots));
}

TEST_F(MonitorReceiverTest, TheListenerFollowsThePreferences) {
  StartCore();
  const size_t before = list_.lines.size();
  MonitorPreferences preferences = core_->Preferences();
  preferences.tcpTransport = false;
  core_->ApplyPreferences(preferences);
  EXPECT_EQ(list_.lines.back(), "** TCP/IP Server not listening");
  EXPECT_FALSE(core_->Receiver().IsListening());
  preferences.tcpTransport = true;
  core_->ApplyPreferences(preferences);
  EXPECT_EQ(list_.lines.back(), "** TCP/IP Server listening");
  preferences.port = 0;
  core_->ApplyPreferences(preferences);
  EXPECT_EQ(list_.lines.back(), "** TCP/IP Server restarted");
  EXPECT_TRUE(core_->Receiver().IsListening());
  EXPECT_EQ(list_.lines.size(), before + 3);
  EXPECT_NE(TempHome::ReadFile(IniPath()).find("DbgTransport=1"), std::string::npos);
}

TEST_F(MonitorReceiverTest, APortInUseIsReportedAndNotCalledListening) {
  StartCore();
  const uint16_t taken = core_->Receiver().ListeningPort();
  TMonitorSvr other;
  other.SetSink(&core_->Lines());
  MonitorPreferences preferences;
  preferences.tcpTransport = true;
  preferences.port = taken;
  EXPECT_EQ(other.StartListener(preferences), TMonitorSvr::kNotListening);
  EXPECT_TRUE(list_.lines.back().starts_with(" | DEBUG> FireError: ErrorCode = 10048, Description = "))
      << list_.lines.back();
  preferences.server = u"localhost";
  EXPECT_EQ(other.StartListener(preferences), TMonitorSvr::kNotListening);
  EXPECT_TRUE(list_.lines.back().starts_with(" | DEBUG> FireError: ErrorCode = 10022")) << list_.lines.back();
}

TEST_F(MonitorReceiverTest, ASecondMonitorOfTheUserRunsWithTcpAlone) {
  const std::unique_ptr<ChildProcess> first =
      std::make_unique<ChildProcess>(QL_FAKE_MONITOR_PEER, std::vector<std::string>{"serve"});
  ASSERT_EQ(first->ReadLine(), "ready");
  StartCore();
  EXPECT_EQ(list_.lines, (std::vector<std::string>{"** Server failed to start", "** TCP/IP Server listening"}));
  ASSERT_EQ(errorBoxes_.size(), 1u);
  EXPECT_EQ(errorBoxes_[0].first, u"CWnd::Create failed");
  RunPeer({"client", "tcp", Port(), "send:1:over tcp"});
  EXPECT_TRUE(PumpUntil([&] { return list_.lines.size() > 3 && HasLineStarting(list_, " | Client Disconnected"); }));
  EXPECT_TRUE(std::any_of(list_.lines.begin(), list_.lines.end(),
                          [](const std::string& line) { return line.ends_with(" 1 | over tcp"); }));
}

}  // namespace
}  // namespace ql::monitor::test
