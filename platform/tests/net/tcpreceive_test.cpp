// Receiving: data events, the bounded queue that holds the peer back, the end
// of the connection, and where callbacks may run.
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"

namespace ql::net::test {

namespace {

using Kind = Event::Kind;

// Not a power of two, and larger than the storage a queue starts with.
constexpr size_t kQueueLimit = 40000;

// A client with a small receive queue, connected to a raw peer that writes
// when the test says so.
class TcpReceiveTest : public ::testing::Test {
 protected:
  // The connection completes from the listener's backlog before anyone accepts it, so the client
  // can be pumped to ready-to-send first and AcceptRaw called afterwards. The limit is set before
  // Connect so that it is in place from the first byte. Each test therefore starts with the events
  // of the connect already in the sink.
  void SetUp() override {
    client_.Options().receiveQueueLimit = kQueueLimit;
    ASSERT_EQ(listener_.Listen(), 0);
    ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 1; }));
    peer_ = AcceptRaw(listener_);
    ASSERT_GE(peer_.Get(), 0);
  }

  // For short strings: the whole text must go in with one send, or the assertion fails. A failed
  // assertion leaves this helper, not the calling test. MSG_NOSIGNAL turns a write to a closed
  // connection into an error instead of a SIGPIPE that would end the test program.
  void PeerWrites(const std::string& bytes) {
    ASSERT_EQ(send(peer_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }

  TcpListener listener_;
  // Declared before the client that reports to it, so it is built first and destroyed last.
  RecordingSink sink_;
  TcpClient client_{sink_};
  RawSocket peer_;
};

// 1 MiB is about 26 times the queue limit, so the data cannot get through in one filling of the
// queue.
TEST_F(TcpReceiveTest, DataEventsCarryEveryByteInOrderInBoundedChunks) {
  const size_t total = size_t{1} << 20;
  size_t written = 0;
  // Writer and reader share one thread, so the peer writes from the wait condition and the client
  // drains between the writes. A short or failed send moves the offset only by what was taken, and
  // the next chunk of the pattern starts exactly there.
  ASSERT_TRUE(PumpUntil(client_, [&] {
    if (written < total) {
      const std::string chunk = PatternBytes(written, std::min<size_t>(65536, total - written));
      const ssize_t count = send(peer_.Get(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (count > 0) written += static_cast<size_t>(count);
    }
    return sink_.received.size() >= total;
  }));
  // The wait ends at "at least total", so this is the check that catches surplus bytes.
  EXPECT_EQ(sink_.received.size(), total);
  EXPECT_TRUE(MatchesPattern(sink_.received, 0)) << "bytes lost, doubled or reordered";
  for (size_t size : sink_.chunkSizes) EXPECT_LE(size, kQueueLimit);
  EXPECT_EQ(client_.ReceiveQueued(), 0u);
}

TEST_F(TcpReceiveTest, FullQueueStopsReadingAndHoldsThePeerBack) {
  // With delivery off, bytes stay in the queue until Receive takes them, which lets the test fill
  // it to the limit.
  client_.SetAcceptData(false);
  size_t written = WriteUntilBlocked(peer_.Get(), 0);
  // Waits for equality, not "at least": a queue that grew past 40000 would make this wait fail.
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.ReceiveQueued() == kQueueLimit; }));
  EXPECT_FALSE(client_.PollEvents() & POLLIN) << "a full queue is not read";
  // To poll, -1 means no timeout. A full queue that nobody takes from gives the client no work, so
  // it must not ask to be called again.
  EXPECT_EQ(client_.PollTimeoutMs(), -1);

  // The peer can write only until the buffers between it and the full queue
  // are full, however often the client is driven.
  bool heldBack = false;
  // Each round lets the client run and then tries to write more. One round in which nothing fits
  // proves the peer is held back. A client that went on reading would free room every time, and
  // the loop would end after 50 rounds with heldBack still false.
  for (int round = 0; round < 50 && !heldBack; ++round) {
    PumpBriefly(client_);
    const size_t more = WriteUntilBlocked(peer_.Get(), written);
    written += more;
    heldBack = more == 0;
  }
  EXPECT_TRUE(heldBack) << "the peer kept writing";
  EXPECT_EQ(client_.ReceiveQueued(), kQueueLimit);
  EXPECT_EQ(sink_.Count(Kind::DataIn), 0u);

  // Taking from the queue lets reading, and so the peer, go on.
  const size_t total = written + 100000;
  // The total lies 100000 bytes, two and a half queue limits, beyond what was written while
  // blocked, so it can be reached only if reading from the socket resumes.
  std::string taken;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    char buffer[1000];
    // Taking at most 1000 bytes a round frees the queue in small steps, so it is refilled while
    // partly full. A Receive that returns 0 appends nothing and the wait goes on.
    taken.append(buffer, client_.Receive(buffer, sizeof buffer));
    EXPECT_LE(client_.ReceiveQueued(), kQueueLimit);
    if (written < total) {
      const std::string chunk = PatternBytes(written, std::min<size_t>(65536, total - written));
      const ssize_t count = send(peer_.Get(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (count > 0) written += static_cast<size_t>(count);
    }
    return taken.size() >= total;
  }));
  EXPECT_EQ(taken.size(), total);
  EXPECT_TRUE(MatchesPattern(taken, 0)) << "bytes lost, doubled or reordered";
  EXPECT_EQ(sink_.Count(Kind::DataIn), 0u);
}

TEST_F(TcpReceiveTest, AcceptingDataAgainDeliversWhatWasQueued) {
  client_.SetAcceptData(false);
  PeerWrites("queued bytes");
  // "queued bytes" is 12 characters long.
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.ReceiveQueued() == 12; }));
  EXPECT_EQ(client_.PollTimeoutMs(), -1);
  client_.SetAcceptData(true);
  // The bytes have already left the socket, so poll would not wake for them. The timeout has to
  // change from -1 to 0, or the data would lie there until the peer sent something more.
  EXPECT_EQ(client_.PollTimeoutMs(), 0) << "delivery is due";
  client_.DoEvents();
  EXPECT_EQ(sink_.received, "queued bytes");
  EXPECT_EQ(client_.ReceiveQueued(), 0u);
}

// An end reported too early would make the owner drop the connection with "tail" still unread, so
// the state stays Connected until the queue is empty.
TEST_F(TcpReceiveTest, PeerEndIsReportedOnlyAfterTheQueuedTailIsTaken) {
  client_.SetAcceptData(false);
  PeerWrites("tail");
  peer_.Close();
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.ReceiveQueued() == 4; }));
  // Gives the client time to meet the end of the stream as well; the wait above is satisfied by
  // the four bytes alone.
  PumpBriefly(client_);
  EXPECT_EQ(sink_.Count(Kind::Disconnected), 0u);
  EXPECT_EQ(client_.State(), TcpState::Connected);
  // A socket at its end stays readable for good, so a client that still asked for POLLIN would
  // make the caller's poll return at once, over and over.
  EXPECT_FALSE(client_.PollEvents() & POLLIN) << "nothing more to read";

  char buffer[16];
  ASSERT_EQ(client_.Receive(buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "tail");
  // Emptying the queue makes the held-back end due. No socket event will announce it, so the zero
  // timeout has to bring about the next DoEvents.
  EXPECT_EQ(client_.PollTimeoutMs(), 0);
  client_.DoEvents();
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0})) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
}

// An orderly end is reported with code 0, a reset with WSAECONNRESET, so the owner can tell the
// two apart.
TEST_F(TcpReceiveTest, PeerResetReportsDisconnectedWithTheCode) {
  peer_.Reset();
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) == 1; }));
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, WSAECONNRESET})) << Describe(sink_.events);
}

// The owner relies on callbacks arriving on its own call stack, so bytes waiting at the socket
// must cause nothing by themselves.
TEST_F(TcpReceiveTest, EventsFireOnlyInsideTheClientsCalls) {
  const size_t before = sink_.events.size();
  PeerWrites("hello");
  peer_.Close();
  // The data and the end are at the client's socket, but nobody called it.
  ASSERT_TRUE(WaitFor(client_.Fd(), POLLRDHUP));
  EXPECT_EQ(sink_.events.size(), before);
  EXPECT_TRUE(sink_.received.empty());

  client_.DoEvents();
  EXPECT_EQ(sink_.received, "hello");
  ASSERT_EQ(sink_.events.size(), before + 2) << Describe(sink_.events);
  // Data comes before the end, even when one call finds both.
  EXPECT_EQ(sink_.events[before], (Event{Kind::DataIn, 0}));
  EXPECT_EQ(sink_.events[before + 1], (Event{Kind::Disconnected, 0}));
}

TEST_F(TcpReceiveTest, DisconnectFromInsideADataEventStopsDelivery) {
  sink_.hook = [&](const Event& event) {
    if (event.kind == Kind::DataIn) client_.Disconnect();
  };
  // Fills the buffers so that more data is waiting when the hook disconnects. A short write might
  // fit into one event and would prove nothing about stopping.
  WriteUntilBlocked(peer_.Get(), 0);
  client_.DoEvents();
  EXPECT_EQ(sink_.Count(Kind::DataIn), 1u);
  // A disconnect by the owner is reported like any other end, with code 0.
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0})) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
  // Further driving must not bring out the bytes that were left over.
  PumpBriefly(client_);
  EXPECT_EQ(sink_.Count(Kind::DataIn), 1u);
}

// Has its own client because the hook must be in place before Connect, to run for the Connected
// event as well.
TEST(TcpClientCallbacks, DoEventsFromInsideACallbackDoesNothing) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  RecordingSink sink;
  TcpClient client(sink);
  // Set after the client exists, since it captures it. It calls back into DoEvents for every
  // event. If a nested call did any work, events would be repeated or out of order, and the exact
  // list below would not match.
  sink.hook = [&](const Event&) { client.DoEvents(); };
  ASSERT_EQ(client.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.State() == TcpState::Connected; }));
  PumpBriefly(client);
  EXPECT_EQ(sink.events, (std::vector<Event>{{Kind::Connected, 0}, {Kind::ReadyToSend, 0}})) << Describe(sink.events);
}

}  // namespace

}  // namespace ql::net::test
