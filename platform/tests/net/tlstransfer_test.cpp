// Data over TLS connections: large amounts both ways with partial writes
// and a peer that holds back, the bounded receive queue, and how the
// connection ends.
#include <poll.h>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tlstesting.h"

namespace ql::net::test {

namespace {

using Kind = Event::Kind;

constexpr size_t kQueueLimit = 40000;
constexpr size_t kLineLength = 100;

// The test stream: lines of 100 bytes that differ from one another, or
// their reversed forms as a reversing server sends them back. Returns count
// bytes from offset on.
std::string Lines(size_t offset, size_t count, bool reversed = false) {
  std::string text;
  text.reserve(count + kLineLength);
  for (size_t index = offset / kLineLength; text.size() < count + offset % kLineLength; ++index) {
    std::string line = "line " + std::to_string(index) + " ";
    while (line.size() < kLineLength - 1) line += static_cast<char>('a' + (index + line.size()) % 26);
    // Reversed before the line feed is added, so the line feed stays at the end.
    if (reversed) line.assign(line.rbegin(), line.rend());
    text += line + "\n";
  }
  return text.substr(offset % kLineLength, count);
}

class TlsTransferTest : public TlsTest {
 protected:
  void Connect(const ql::testing::TlsServerSettings& settings) {
    server_ = StartServer(settings);
    ASSERT_TRUE(server_->Started());
    UseTls(client_);
    client_.Options().receiveQueueLimit = kQueueLimit;
    ASSERT_EQ(client_.Connect("localhost", server_->Port()), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
    ASSERT_EQ(client_.State(), TcpState::Connected) << sink_.lastDescription;
  }

  RecordingSink sink_;
  TcpClient client_{sink_};
  std::unique_ptr<ql::testing::TlsTestServer> server_;
};

TEST_F(TlsTransferTest, LargeDataBothWaysInPartsThroughTheBoundedQueue) {
  Connect(ServerSettings(true));
  // Whole lines: the server answers each when its end arrives.
  const size_t total = 20000 * kLineLength;
  const std::string outgoing = Lines(0, total);
  // Data stays in the client's queue until Receive takes it, so the test sets the pace and can see
  // the queue's limit at work.
  client_.SetAcceptData(false);
  size_t sent = 0;
  size_t shortSends = 0;
  std::string received;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    if (sent < total) {
      const SendResult result = client_.Send(outgoing.data() + sent, total - sent);
      // Only a send without an error counts as short; a send refused for lack of room does not.
      if (result.error == 0 && result.accepted < total - sent) ++shortSends;
      sent += result.accepted;
    }
    // Checked before the queue is emptied, while it holds the most of this pass.
    EXPECT_LE(client_.ReceiveQueued(), kQueueLimit);
    char buffer[5000];
    size_t got;
    while ((got = client_.Receive(buffer, sizeof buffer)) > 0) received.append(buffer, got);
    // A lost connection also ends the wait, and the size check below then reports it with the
    // events.
    return received.size() >= total || sink_.Count(Kind::Disconnected) > 0;
  }));
  EXPECT_GT(shortSends, 0u) << "a send larger than the room is taken in part";
  EXPECT_GT(sink_.Count(Kind::ReadyToSend), 1u) << "room to send is announced again after a short send";
  ASSERT_EQ(received.size(), total) << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_TRUE(received == Lines(0, total, true)) << "bytes lost, doubled or reordered";
}

TEST_F(TlsTransferTest, PeerThatStopsReadingHoldsTheSenderBack) {
  // The server prints what it receives; while the test does not read what
  // it prints, it stops reading the connection.
  Connect(ServerSettings(false));
  // The bound on what the test sends: 268435456 bytes, in chunks of up to 262144. Reaching it ends
  // the loop without WSAEWOULDBLOCK, so the assertion below fails instead of the test sending
  // forever.
  const size_t mostBytes = 256 << 20;
  size_t sent = 0;
  SendResult result;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    // Built anew from sent, so a chunk taken only in part goes on at the exact byte where the last
    // one stopped.
    const std::string chunk = Lines(sent, 256 << 10);
    result = client_.Send(chunk.data(), chunk.size());
    sent += result.accepted;
    return result.error != 0 || sent >= mostBytes;
  }));
  ASSERT_EQ(result.error, WSAEWOULDBLOCK) << "sent " << sent;
  EXPECT_TRUE(client_.PollEvents() & POLLOUT) << "encrypted bytes wait for the socket";
  EXPECT_EQ(client_.PollTimeoutMs(), -1) << "nothing to do until the socket has room";
  EXPECT_EQ(client_.State(), TcpState::Connected);

  const size_t readyBefore = sink_.Count(Kind::ReadyToSend);
  ASSERT_TRUE(PumpUntil(client_, [&] {
    // Reading the output lets the server print again, and so read the connection again, which
    // makes the room that ReadyToSend announces.
    server_->Output();
    return sink_.Count(Kind::ReadyToSend) > readyBefore;
  }));
  // Fills up the line the last send broke off. With sent at 1000030 this sends 70 bytes and sent
  // becomes 1000100; at a line boundary it sends one more whole line. Either way the last 100
  // bytes are a complete line to search for.
  ASSERT_TRUE(SendAll(client_, Lines(sent, kLineLength - sent % kLineLength)));
  sent += kLineLength - sent % kLineLength;
  // The client goes on sending what the socket had no room for.
  const std::string last = Lines(sent - kLineLength, kLineLength);
  size_t searched = 0;
  ASSERT_TRUE(PumpUntil(client_, [&] {
    const std::string& printed = server_->Output();
    const bool found = printed.find(last, searched) != std::string::npos;
    // The next search steps back by one line's length from the end, so a line that was only partly
    // printed is still found. With 1050 bytes printed it starts at 950.
    searched = printed.size() > last.size() ? printed.size() - last.size() : 0;
    return found;
  }));
  const std::string& printed = server_->Output();
  // Skips whatever the server printed before the data.
  const size_t first = printed.find(Lines(0, kLineLength));
  ASSERT_NE(first, std::string::npos);
  EXPECT_TRUE(printed.compare(first, sent, Lines(0, sent)) == 0) << "bytes lost, doubled or reordered";
}

TEST_F(TlsTransferTest, DataEventsCarryEverythingTheServerSends) {
  Connect(ServerSettings(false));
  const std::string text = Lines(0, 300000);
  ASSERT_TRUE(server_->Input(text));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received.size() >= text.size(); }));
  EXPECT_TRUE(sink_.received == text) << "bytes lost, doubled or reordered";
  for (size_t size : sink_.chunkSizes) EXPECT_LE(size, kQueueLimit);
}

TEST_F(TlsTransferTest, ServerClosingTheSessionProperlyEndsWithZeroAfterTheLastData) {
  Connect(ServerSettings(true));
  ASSERT_TRUE(SendAll(client_, "last words\nCLOSE\n"));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  EXPECT_EQ(sink_.received.substr(0, 11), "sdrow tsal\n");
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0})) << Describe(sink_.events) << sink_.lastDescription;
  EXPECT_EQ(client_.State(), TcpState::Disconnected);
}

TEST_F(TlsTransferTest, ServerThatDiesEndsTheConnectionAsAReset) {
  Connect(ServerSettings(false));
  ASSERT_TRUE(server_->Input("before the end\n"));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.received == "before the end\n"; }));
  server_->Kill();
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Disconnected) > 0; }));
  // TLS announces its end with a close_notify alert. A connection that ends without one may have
  // been cut short, so it is reported as an error even though the line sent before arrived whole.
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, WSAECONNRESET})) << Describe(sink_.events);
  EXPECT_NE(sink_.lastDescription.find("without closing the secure session"), std::string::npos)
      << sink_.lastDescription;
}

TEST_F(TlsTransferTest, DisconnectClosesTheSessionProperly) {
  Connect(ServerSettings(false));
  ASSERT_TRUE(SendAll(client_, "goodbye\n"));
  ASSERT_TRUE(server_->WaitForOutput("goodbye\n"));
  client_.Disconnect();
  EXPECT_EQ(sink_.events.back(), (Event{Kind::Disconnected, 0}));
  EXPECT_TRUE(server_->WaitForOutput("DONE")) << server_->Output();
}

TEST_F(TlsTransferTest, AbortiveDisconnectSkipsTheCloseNotify) {
  Connect(ServerSettings(false));
  ASSERT_TRUE(SendAll(client_, "goodbye\n"));
  ASSERT_TRUE(server_->WaitForOutput("goodbye\n"));
  client_.Options().abortiveClose = true;
  client_.Disconnect();
  // Waits for the server's verdict first; the absence of DONE means something only after the
  // server has noticed the end.
  EXPECT_TRUE(server_->WaitForOutput("ERROR")) << server_->Output();
  EXPECT_EQ(server_->Output().find("DONE"), std::string::npos) << server_->Output();
}

}  // namespace

}  // namespace ql::net::test
