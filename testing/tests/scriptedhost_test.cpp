// The scripted host: its steps against a client on 127.0.0.1, and the
// transcript that tells what happened.
#include "testing/scriptedhost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace ql::testing {
namespace {

class Client {
 public:
  explicit Client(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { Close(); }

  bool Connected() const { return connected_; }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything until the host ends the connection (bounded).
  std::string ReadToEnd() {
    std::string text;
    for (;;) {
      pollfd readable{fd_, POLLIN, 0};
      if (poll(&readable, 1, 60000) <= 0) return text;
      char chunk[256];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return text;
      text.append(chunk, static_cast<size_t>(got));
    }
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// More than the sockets' buffers hold: the host waits for room while the
// client reads, and a source gives a stream piece by piece.
TEST(ScriptedHostTest, LongSendsWaitForRoom) {
  const std::string block(8 * 1024 * 1024, 'b');
  int pieces = 0;
  ScriptedHost host({HostStep::Send(block), HostStep::SendFrom([&](std::string& piece) {
                       piece.assign(pieces < 64 ? 128 * 1024 : 0, static_cast<char>('0' + pieces % 10));
                       ++pieces;
                       return !piece.empty();
                     }),
                     HostStep::Close()});
  ASSERT_TRUE(host.Started());
  Client client(host.Port());
  ASSERT_TRUE(client.Connected());
  const std::string received = client.ReadToEnd();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  ASSERT_EQ(received.size(), block.size() + 64u * 128 * 1024);
  EXPECT_EQ(received.substr(0, block.size()), block);
  EXPECT_EQ(received.back(), '3') << "the pieces in order";
  EXPECT_EQ(host.BytesSent(), received.size());
}

// A host on a port of its choosing, twice in a row on the same port, and
// none while the port is taken.
TEST(ScriptedHostTest, AGivenPort) {
  uint16_t port = 0;
  {
    ScriptedHost first({HostStep::Send("one"), HostStep::Close()});
    ASSERT_TRUE(first.Started());
    port = first.Port();
  }
  for (const char* greeting : {"two", "three"}) {
    ScriptedHost host({HostStep::Send(greeting), HostStep::Close()}, port);
    ASSERT_TRUE(host.Started());
    EXPECT_EQ(host.Port(), port);
    ScriptedHost rival({}, port);
    EXPECT_FALSE(rival.Started()) << "the port is taken";
    Client client(port);
    ASSERT_TRUE(client.Connected());
    EXPECT_EQ(client.ReadToEnd(), greeting);
    EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  }
}

TEST(ScriptedHostTest, ASessionOfSendAndExpectSteps) {
  ScriptedHost host({HostStep::Send("login: "), HostStep::Expect("alice\r\n"), HostStep::Send("Password: \x01"),
                     HostStep::Expect("secret\r"), HostStep::Send("welcome\r\n"), HostStep::Close()});
  ASSERT_TRUE(host.Started());
  Client client(host.Port());
  ASSERT_TRUE(client.Connected());
  client.Send("alice\r\nsecret\r");
  EXPECT_EQ(client.ReadToEnd(), "login: Password: \x01welcome\r\n");
  ASSERT_TRUE(host.WaitDone()) << host.Transcript();
  EXPECT_EQ(host.Transcript(),
            "> \"login: \"\n"
            "< \"alice\\r\\n\"\n"
            "> \"Password: \\x01\"\n"
            "< \"secret\\r\"\n"
            "> \"welcome\\r\\n\"\n"
            "> (close)\n");
  EXPECT_EQ(host.Received(), "alice\r\nsecret\r");
}

TEST(ScriptedHostTest, AnExpectThatDoesNotComeTrueFailsTheScript) {
  ScriptedHost host({HostStep::Expect("yes", 200), HostStep::Send("never sent")});
  Client client(host.Port());
  client.Send("no");
  EXPECT_FALSE(host.WaitDone());
  EXPECT_TRUE(host.Done());
  EXPECT_EQ(host.Transcript(), "! expected \"yes\"; unmatched \"no\"\n");
}

TEST(ScriptedHostTest, TheClientEndingTheConnection) {
  ScriptedHost host({HostStep::Expect("bye"), HostStep::ExpectClosed()});
  Client client(host.Port());
  client.Send("bye");
  client.Close();
  ASSERT_TRUE(host.WaitDone()) << host.Transcript();
  EXPECT_EQ(host.Transcript(), "< \"bye\"\n= (closed)\n");
}

TEST(ScriptedHostTest, AnExpectCutShortByTheClientClosing) {
  ScriptedHost host({HostStep::Expect("more")});
  Client client(host.Port());
  client.Send("less");
  client.Close();
  EXPECT_FALSE(host.WaitDone());
  EXPECT_EQ(host.Transcript(), "! expected \"more\", the client ended the connection; unmatched \"less\"\n");
}

}  // namespace
}  // namespace ql::testing
