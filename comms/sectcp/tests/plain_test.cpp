// Connections without TLS against a scripted host on 127.0.0.1: the events,
// sending, reading through the event handler or from the library's buffer,
// connects that cannot start, and peers that never answer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "sectcptesting.h"
#include "testing/scriptedhost.h"

namespace ql::sectcp::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
using States = std::vector<uint64_t>;

class SectcpPlainTest : public SectcpTest {
 protected:
  void ConnectTo(const ScriptedHost& host) {
    ASSERT_TRUE(host.Started());
    Connect(Params("127.0.0.1", host.Port(), false));
  }
};

TEST_F(SectcpPlainTest, ConnectsSendsReceivesAndSeesTheHostClose) {
  ScriptedHost host({HostStep::Send("welcome\r\n"), HostStep::Expect("hello"), HostStep::Close()});
  ConnectTo(host);
  EXPECT_EQ(recorder_.states, (States{1}));
  EXPECT_EQ(L().Send(handle_, "early", 5), 0) << "nothing is sent before the connection is up";
  ASSERT_TRUE(PumpUntilState(2));
  EXPECT_EQ(L().Status(handle_), kSectcpConnected);

  const char* local = nullptr;
  ASSERT_EQ(L().GetLocalHost(handle_, &local), 0);
  EXPECT_STREQ(local, "127.0.0.1");
  int32_t port = 0;
  ASSERT_EQ(L().GetLocalPort(handle_, &port), 0);
  EXPECT_GT(port, 0);

  EXPECT_EQ(L().Send(handle_, "hello", 5), 5);
  ASSERT_TRUE(PumpUntilState(0)) << host.Transcript();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  EXPECT_EQ(recorder_.received, "welcome\r\n");
  EXPECT_EQ(recorder_.states, (States{1, 2, 0}));
  EXPECT_EQ(L().GetLastError(handle_), 0);
  EXPECT_TRUE(Contains(Trace(), u"SSL> Connecting.\r\n"));
  EXPECT_TRUE(Contains(Trace(), u"SSL> Succesfully connected: "));
}

TEST_F(SectcpPlainTest, WithoutAHandlerBytesWaitInTheLibrary) {
  ASSERT_EQ(L().SetEventHandler(handle_, nullptr, nullptr), 0);
  ScriptedHost host({HostStep::Send("0123456789abcdefghijklmno")});
  char buffer[100];
  EXPECT_EQ(L().Recv(handle_, buffer, sizeof buffer), 0) << "not connected yet";
  ConnectTo(host);
  ASSERT_TRUE(PumpUntil([&] { return L().Status(handle_) & kSectcpDataWaiting; })) << host.Transcript();
  ASSERT_TRUE(host.WaitDone());
  PumpBriefly();
  EXPECT_EQ(L().Status(handle_), kSectcpConnected | kSectcpDataWaiting);

  EXPECT_EQ(L().Recv(handle_, buffer, 10), 10);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(L().Recv(handle_, buffer, 100), 15);
  EXPECT_EQ(std::string(buffer, 15), "abcdefghijklmno");
  EXPECT_EQ(L().Status(handle_), kSectcpConnected);
  EXPECT_EQ(L().Recv(handle_, buffer, 100), 0);
  EXPECT_TRUE(Contains(Trace(), u"SSL> Recv with 0 size!!"));
}

TEST_F(SectcpPlainTest, BytesTheHostSentBeforeClosingAreReadBeforeTheEnd) {
  ASSERT_EQ(L().SetEventHandler(handle_, nullptr, nullptr), 0);
  ScriptedHost host({HostStep::Send("last words"), HostStep::Close()});
  ConnectTo(host);
  ASSERT_TRUE(host.WaitDone());
  PumpBriefly();
  EXPECT_EQ(L().Status(handle_), kSectcpConnected | kSectcpDataWaiting);
  char buffer[32];
  EXPECT_EQ(L().Recv(handle_, buffer, sizeof buffer), 10);
  ASSERT_TRUE(PumpUntil([&] { return L().Status(handle_) == 0; }));
  EXPECT_EQ(L().GetLastError(handle_), 0);
}

TEST_F(SectcpPlainTest, WithAHandlerNothingWaitsForRecv) {
  ScriptedHost host({HostStep::Send("pushed")});
  ConnectTo(host);
  ASSERT_TRUE(PumpUntil([&] { return recorder_.received == "pushed"; }));
  EXPECT_EQ(L().Status(handle_), kSectcpConnected);
  char buffer[16];
  EXPECT_EQ(L().Recv(handle_, buffer, sizeof buffer), 0);
}

TEST_F(SectcpPlainTest, AConnectThatCannotStart) {
  Connect(Params("", 23, false));
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().GetLastError(handle_), WSAEINVAL);
  EXPECT_FALSE(LastErrorText().empty());
  EXPECT_TRUE(Contains(Trace(), u"SSL> Connection failed with: "));
}

TEST_F(SectcpPlainTest, ASecondConnectLeavesTheFirstConnection) {
  ScriptedHost host({HostStep::Wait(60000)});
  ConnectTo(host);
  ASSERT_TRUE(PumpUntilState(2));
  Connect(Params("127.0.0.1", host.Port(), false));
  EXPECT_EQ(L().GetLastError(handle_), WSAEISCONN);
  EXPECT_EQ(recorder_.states, (States{1, 2}));
  EXPECT_EQ(L().Status(handle_), kSectcpConnected);
}

TEST_F(SectcpPlainTest, ARefusedConnection) {
  // A port nobody listens on: bound, never listening.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  Connect(Params("127.0.0.1", ntohs(address.sin_port), false));
  ASSERT_TRUE(PumpUntilState(0));
  close(fd);
  EXPECT_EQ(L().GetLastError(handle_), WSAECONNREFUSED);
  EXPECT_TRUE(Contains(Trace(), u"SSL> Connection error: "));
}

// The owner of a connection times it out by disconnecting it (the telnet
// module keeps the connect time); until then the attempt just waits.
TEST_F(SectcpPlainTest, APeerThatAcceptsButNeverSpeaksKeepsTlsConnectingUntilTheOwnerGivesUp) {
  ScriptedHost host({HostStep::Expect("never sent", 60000)});
  Connect(Params("127.0.0.1", host.Port(), true));
  PumpBriefly();
  EXPECT_EQ(L().Status(handle_), kSectcpConnecting);
  EXPECT_EQ(recorder_.states, (States{1}));
  ASSERT_EQ(L().Disconnect(handle_), 0);
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  EXPECT_EQ(L().Status(handle_), 0);
  EXPECT_EQ(L().GetLastError(handle_), 0);
  EXPECT_NE(host.Received().find("\x16\x03"), std::string::npos) << "the client hello reached the peer";
}

TEST_F(SectcpPlainTest, AListenerThatNeverAcceptsKeepsTheAttemptConnecting) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // Fill the queue of the listener, which nobody accepts from.
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(filler);
  }
  Connect(Params("127.0.0.1", ntohs(address.sin_port), true));
  PumpBriefly();
  EXPECT_EQ(L().Status(handle_), kSectcpConnecting);
  ASSERT_EQ(L().Disconnect(handle_), 0);
  EXPECT_EQ(recorder_.states, (States{1, 0}));
  for (int fd : fillers) close(fd);
  close(listener);
}

TEST_F(SectcpPlainTest, ClosingAConnectedSessionTellsItsHandler) {
  ScriptedHost host({HostStep::ExpectClosed()});
  ConnectTo(host);
  ASSERT_TRUE(PumpUntilState(2));
  EXPECT_EQ(L().CloseSession(handle_), 0);
  handle_ = nullptr;
  EXPECT_EQ(recorder_.states, (States{1, 2, 0}));
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::sectcp::test
