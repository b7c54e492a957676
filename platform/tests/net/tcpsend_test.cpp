// Sending: would-block, accepted counts, ready-to-send and send failures.
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"

namespace ql::net::test {

namespace {

using Kind = Event::Kind;

// A client connected to a raw peer that reads only when the test says so.
class TcpSendTest : public ::testing::Test {
 protected:
  // This uses up the first ready-to-send, the one that follows the connection. The tests below
  // therefore wait for a count of 2 to see the one caused by their own shortfall.
  void SetUp() override {
    ASSERT_EQ(listener_.Listen(), 0);
    ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 1; }));
    peer_ = AcceptRaw(listener_);
    ASSERT_GE(peer_.Get(), 0);
  }

  // The offset is the number of bytes accepted so far. After a partial send the next call
  // continues the pattern where the socket stopped, so the peer sees one unbroken pattern. Makes a
  // single Send, which may take less than count.
  SendResult SendPattern(uint64_t offset, size_t count) {
    const std::string bytes = PatternBytes(offset, count);
    return client_.Send(bytes.data(), bytes.size());
  }

  TcpListener listener_;
  RecordingSink sink_;
  TcpClient client_{sink_};
  RawSocket peer_;
};

TEST_F(TcpSendTest, WouldBlockUntilThePeerDrainsThenReadyToSendOnce) {
  size_t sent = 0;
  SendResult result;
  // The bound only keeps a broken client from looping for ever: 100000 rounds offer up to about
  // 6.5 GB, far more than the socket buffers hold. If a round offers 65536 bytes and 40000 are
  // accepted, the next one starts 40000 further on.
  for (int i = 0; i < 100000; ++i) {
    result = SendPattern(sent, 65536);
    if (result.error != 0) break;
    // Success with nothing accepted would leave a sending loop with neither progress nor a reason
    // to wait.
    ASSERT_GT(result.accepted, 0u);
    sent += result.accepted;
  }
  // Also shows that the loop ended through an error and not by running out of rounds.
  ASSERT_EQ(result.error, WSAEWOULDBLOCK);
  EXPECT_EQ(result.accepted, 0u);
  // POLLOUT is requested just while there is a shortfall. Further down it must be gone again,
  // since a connected socket with room is nearly always writable and the caller's poll would
  // return without pause.
  EXPECT_TRUE(client_.PollEvents() & POLLOUT) << "the client waits for room";
  EXPECT_EQ(client_.State(), TcpState::Connected);

  // Reading everything empties the path, so there is certain to be room for the client to
  // announce.
  const std::string arrived = ReadExactly(peer_.Get(), sent);
  ASSERT_EQ(arrived.size(), sent);
  EXPECT_TRUE(MatchesPattern(arrived, 0)) << "bytes lost, doubled or reordered";

  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 2; }));
  EXPECT_FALSE(client_.PollEvents() & POLLOUT);
  PumpBriefly(client_);
  EXPECT_EQ(sink_.Count(Kind::ReadyToSend), 2u) << "ready-to-send fires once per shortfall";

  // The refused call took nothing, so the stream goes on at the same offset.
  result = SendPattern(sent, 100);
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(result.accepted, 100u);
  const std::string more = ReadExactly(peer_.Get(), 100);
  EXPECT_TRUE(MatchesPattern(more, sent));
}

// A partial send is a success: error is 0 and accepted says how much was taken. The caller keeps
// the rest and offers it again.
TEST_F(TcpSendTest, LargeSendTakesPartAndReportsTheCount) {
  const size_t size = size_t{64} << 20;
  const SendResult result = SendPattern(0, size);
  EXPECT_EQ(result.error, 0);
  ASSERT_GT(result.accepted, 0u);
  // The test means something only if 64 MiB does not fit into the socket buffers.
  ASSERT_LT(result.accepted, size) << "the socket took everything; the test needs more data";

  const std::string arrived = ReadExactly(peer_.Get(), result.accepted);
  ASSERT_EQ(arrived.size(), result.accepted);
  EXPECT_TRUE(MatchesPattern(arrived, 0));
  // A short send is a shortfall too: room is announced once there is some.
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 2; }));
}

// Send may be called from anywhere in the owner's code, so a failure there must not fire a
// callback. It is remembered, and the next DoEvents reports the end.
TEST_F(TcpSendTest, SendFailureEndsTheConnectionAtTheNextDoEvents) {
  peer_.Reset();
  SendResult result;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The reset needs a moment to arrive, so the first sends may still succeed. Short sleeps between
  // tries and a limit of a minute keep the wait from spinning or hanging.
  do {
    result = client_.Send("x", 1);
    if (result.error == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (result.error == 0 && std::chrono::steady_clock::now() < giveUp);
  EXPECT_EQ(result.error, WSAECONNRESET);
  // The system reports a reset once, and a later send on the same socket gets another error. The
  // same code a second time shows that the client kept the first one.
  EXPECT_EQ(client_.Send("x", 1).error, WSAECONNRESET) << "the failure stays";
  EXPECT_EQ(sink_.Count(Kind::Disconnected), 0u) << "Send reports through its result only";
  // The end is due now, so a caller that polls with this timeout reaches DoEvents without waiting
  // for the socket.
  EXPECT_EQ(client_.PollTimeoutMs(), 0);

  client_.DoEvents();
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, WSAECONNRESET})) << Describe(sink_.events);
  // Once the end has been reported, the client is merely unconnected and the old failure no longer
  // shows.
  EXPECT_EQ(client_.Send("x", 1).error, WSAENOTCONN);
}

TEST(TcpClientSend, SendOutsideAConnection) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  EXPECT_EQ(client.Send("x", 1).error, WSAENOTCONN);

  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  // Connect has returned but DoEvents has not run, so the attempt is still open. Sending now is
  // "not yet" and not "not connected", and the caller may simply wait for ready-to-send.
  const SendResult early = client.Send("x", 1);
  EXPECT_EQ(early.error, WSAEWOULDBLOCK);
  EXPECT_EQ(early.accepted, 0u);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  PumpBriefly(client);
  // The refused early send must not add a second ready-to-send to the one that every connection
  // brings.
  EXPECT_EQ(sink.events, (std::vector<Event>{{Kind::Connected, 0}, {Kind::ReadyToSend, 0}}))
      << "one ready-to-send after the connection, " << Describe(sink.events);

  // Zero bytes is a valid request and a success, so accepted == 0 alone does not mean that the
  // socket is full; the error decides.
  const SendResult nothing = client.Send("x", 0);
  EXPECT_EQ(nothing.error, 0);
  EXPECT_EQ(nothing.accepted, 0u);
  // A null pointer with a length is refused with a code and not read from.
  EXPECT_EQ(client.Send(nullptr, 5).error, WSAEFAULT);
}

}  // namespace

}  // namespace ql::net::test
