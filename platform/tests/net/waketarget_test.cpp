// The thread's wake target: connections driven on the thread watch their
// descriptors against it, so that an owner driven by the wake message alone
// gets all its data, and one that stops taking data is not woken for it.
#include "platform/net/waketarget.h"

#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../windowtesting.h"
#include "nettesting.h"
#include "platform/net/tcpclient.h"
#include "platform/net/tcplistener.h"
#include "testing/wakesoff.h"

namespace ql::net::test {
namespace {

using ql::platform::test::CallLog;
using ql::platform::test::WindowTest;
using Kind = Event::Kind;

constexpr UINT kWake = WM_USER + 41;
constexpr size_t kQueueLimit = 40000;

bool QueueReadable() {
  pollfd state{ql::MessageQueueFd(), POLLIN, 0};
  return poll(&state, 1, 0) == 1;
}

size_t Wakes() { return CallLog::Instance().Calls(kWake).size(); }

// Dispatches the thread's messages until done() holds; false after a minute
// (a bound against hanging, not a measure of speed). No timer runs: only
// the wake message can drive the connections.
bool PumpMessagesUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    ql::PumpMessages(50);
  }
  return true;
}

class WakeTargetTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_ = MakeWindow();
    ASSERT_NE(window_, nullptr);
    SetWakeTarget(window_, kWake);
    client_.Options().receiveQueueLimit = kQueueLimit;
    ASSERT_EQ(listener_.Listen(), 0);
  }
  void TearDown() override {
    SetWakeTarget(nullptr, 0);
    // A hold a failed test left ends, its arming dropped with the target.
    ReleaseWakes();
    WindowTest::TearDown();
  }
  // The owner's answer to the wake: drive the client.
  void DriveOnWake() {
    CallLog::Instance().SetHandler([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == kWake) client_.DoEvents();
      return std::nullopt;
    });
  }
  void ConnectByWakes() {
    DriveOnWake();
    ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
    ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.Count(Kind::ReadyToSend) == 1; }));
    peer_ = AcceptRaw(listener_);
    // The listener's own watch is of no interest here.
    listener_.Close();
  }

  HWND window_ = nullptr;
  TcpListener listener_;
  RecordingSink sink_;
  TcpClient client_{sink_};
  RawSocket peer_;
};

TEST(WakeTarget, BelongsToTheThreadThatSetIt) {
  EXPECT_EQ(WakeTarget().window, nullptr);
  const HWND window = reinterpret_cast<HWND>(0x1234);
  SetWakeTarget(window, kWake);
  EXPECT_EQ(WakeTarget().window, window);
  EXPECT_EQ(WakeTarget().message, kWake);
  std::thread([] { EXPECT_EQ(WakeTarget().window, nullptr); }).join();
  SetWakeTarget(nullptr, kWake);
  EXPECT_EQ(WakeTarget().window, nullptr);
  EXPECT_EQ(WakeTarget().message, 0u);
}

TEST_F(WakeTargetTest, AnIncomingConnectionWakesTheListenersThread) {
  RawSocket caller = ConnectRaw(listener_.LocalEndpoint().Port());
  ASSERT_TRUE(PumpMessagesUntil([] { return Wakes() >= 1; }));
  RecordingSink acceptedSink;
  TcpClient accepted(acceptedSink);
  EXPECT_EQ(listener_.Accept(accepted), 0);
}

TEST_F(WakeTargetTest, TheWakeAloneCarriesEveryByte) {
  // Accepting happens after the connect completes; the connect itself is
  // driven by the wake, which the connecting socket's readiness posts.
  DriveOnWake();
  ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
  peer_ = AcceptRaw(listener_);
  ASSERT_GE(peer_.Get(), 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.Count(Kind::ReadyToSend) == 1; }));

  const size_t total = size_t{1} << 20;
  size_t written = 0;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    if (written < total) {
      const std::string chunk = PatternBytes(written, std::min<size_t>(65536, total - written));
      const ssize_t count = send(peer_.Get(), chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (count > 0) written += static_cast<size_t>(count);
    }
    return sink_.received.size() >= total;
  }));
  EXPECT_TRUE(MatchesPattern(sink_.received, 0));

  // The peer's end wakes the owner too.
  peer_.Close();
  ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.Count(Kind::Disconnected) == 1; }));
  EXPECT_FALSE(QueueReadable());
}

TEST_F(WakeTargetTest, AFullQueueAsksForNoWakeUntilItIsTaken) {
  ASSERT_NO_FATAL_FAILURE(ConnectByWakes());
  ASSERT_GE(peer_.Get(), 0);
  client_.SetAcceptData(false);
  const size_t written = WriteUntilBlocked(peer_.Get(), 0);
  ASSERT_GT(written, kQueueLimit);
  ASSERT_TRUE(PumpMessagesUntil([&] { return client_.ReceiveQueued() == kQueueLimit; }));

  // The socket is still readable, yet nothing wakes the owner.
  ASSERT_TRUE(ql::PumpMessages(0));
  const size_t wakes = Wakes();
  EXPECT_FALSE(QueueReadable()) << "the owner would spin on a full queue";
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), wakes);

  // Taking data re-arms the watch, and the waiting bytes wake the owner.
  std::string taken(kQueueLimit, '\0');
  ASSERT_EQ(client_.Receive(taken.data(), taken.size()), kQueueLimit);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Wakes() > wakes && client_.ReceiveQueued() > 0; }));
}

TEST_F(WakeTargetTest, QueuedDataWaitingForDeliveryPostsTheWakeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(ConnectByWakes());
  client_.SetAcceptData(false);
  ASSERT_EQ(send(peer_.Get(), "abc", 3, MSG_NOSIGNAL), 3);
  ASSERT_TRUE(PumpMessagesUntil([&] { return client_.ReceiveQueued() == 3; }));
  ASSERT_TRUE(ql::PumpMessages(0));
  const size_t wakes = Wakes();
  EXPECT_FALSE(QueueReadable());

  // No descriptor announces the queued bytes: the call posts the wake.
  client_.SetAcceptData(true);
  EXPECT_TRUE(QueueReadable());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), wakes + 1);
  EXPECT_EQ(sink_.received, "abc");
}

TEST_F(WakeTargetTest, AWakeOfTheThreadWaitsOnceHoweverOftenItIsPosted) {
  Wake();
  Wake();
  EXPECT_TRUE(QueueReadable());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), 1u);
  SetWakeTarget(nullptr, 0);
  Wake();
  EXPECT_FALSE(QueueReadable());
}

TEST_F(WakeTargetTest, WithoutATargetNothingIsWatched) {
  SetWakeTarget(nullptr, 0);
  ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 1; }));
  EXPECT_FALSE(ql::UnwatchDescriptor(client_.Fd()));
  EXPECT_EQ(Wakes(), 0u);
}

// Waits until the descriptor has data to read (written by the peer).
bool Readable(int fd) {
  pollfd state{fd, POLLIN, 0};
  return poll(&state, 1, 60000) == 1;
}

TEST_F(WakeTargetTest, WhileHeldTheArmingWaitsForTheRelease) {
  ASSERT_NO_FATAL_FAILURE(ConnectByWakes());
  HoldWakes();
  // The watch armed before the hold still wakes the owner; the arming of
  // the call it runs is kept.
  ASSERT_EQ(send(peer_.Get(), "abc", 3, MSG_NOSIGNAL), 3);
  ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.received == "abc"; }));
  EXPECT_TRUE(WakesKept());
  ASSERT_EQ(send(peer_.Get(), "def", 3, MSG_NOSIGNAL), 3);
  ASSERT_TRUE(Readable(client_.Fd()));
  EXPECT_FALSE(QueueReadable()) << "a held arming watched the socket";

  ReleaseWakes();
  EXPECT_FALSE(WakesKept());
  EXPECT_TRUE(QueueReadable());
  ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.received == "abcdef"; }));
}

TEST_F(WakeTargetTest, WakesWhileHeldArePostedOnceAtTheRelease) {
  const HWND other = MakeWindow();
  ASSERT_NE(other, nullptr);
  HoldWakes();
  EXPECT_FALSE(WakesKept());
  Wake();
  PostWake(window_, kWake);
  EXPECT_TRUE(WakesKept());
  EXPECT_FALSE(QueueReadable());
  // A wake of a window that is not the target is not held.
  PostWake(other, kWake);
  EXPECT_TRUE(QueueReadable());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), 1u);

  ReleaseWakes();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), 2u);
  EXPECT_FALSE(QueueReadable());
}

// Held until the queue is found empty: a loop that drains the queue gets
// to its end first, and the wake waits for its next look. A toolkit's hold
// taken meanwhile is not ended by an empty queue.
TEST_F(WakeTargetTest, WakesHeldUntilTheQueueIsFoundEmptyComeAtTheNextLook) {
  HoldWakesUntilQueueEmpty();
  Wake();
  PostMessageW(window_, WM_USER + 42, 0, 0);
  EXPECT_TRUE(WakesKept());
  MSG msg{};
  int drained = 0;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
    ++drained;
  }
  EXPECT_EQ(drained, 1) << "only the message that waited";
  EXPECT_EQ(Wakes(), 0u);
  EXPECT_FALSE(WakesKept()) << "the empty queue ended the hold";
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&msg);
  EXPECT_EQ(Wakes(), 1u);

  HoldWakesUntilQueueEmpty();
  HoldWakes();
  Wake();
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(WakesKept()) << "the toolkit's hold waits for its own release";
  ReleaseWakes();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), 2u);
}

// A loop of PumpMessages(0) and a wait on the queue's descriptor, where a
// dispatch (an owner's pass that left work) holds the wakes and wakes: the
// call that empties the queue ends the hold, so the wait ends at once and
// the next call takes the wake.
TEST_F(WakeTargetTest, APumpThatEmptiesTheQueueEndsTheHoldForTheNextCall) {
  constexpr UINT kPass = WM_USER + 42;
  CallLog::Instance().SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != kPass) return std::nullopt;
    HoldWakesUntilQueueEmpty();
    Wake();
    return 0;
  });
  PostMessageW(window_, kPass, 0, 0);
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(CallLog::Instance().Calls(kPass).size(), 1u);
  EXPECT_EQ(Wakes(), 0u) << "the wake waits for the next call";
  EXPECT_FALSE(WakesKept());
  EXPECT_TRUE(QueueReadable());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), 1u);
  EXPECT_FALSE(QueueReadable());
}

TEST_F(WakeTargetTest, AConnectionClosedWhileHeldLeavesNothingToArm) {
  ASSERT_NO_FATAL_FAILURE(ConnectByWakes());
  HoldWakes();
  ASSERT_EQ(send(peer_.Get(), "abc", 3, MSG_NOSIGNAL), 3);
  ASSERT_TRUE(PumpMessagesUntil([&] { return sink_.received == "abc"; }));
  ASSERT_TRUE(WakesKept());
  client_.Disconnect();
  EXPECT_FALSE(WakesKept());
  ReleaseWakes();
  EXPECT_FALSE(QueueReadable());
}

TEST_F(WakeTargetTest, SwitchedOffNothingIsWatchedAndNoWakeIsPosted) {
  const ql::testing::WakesSwitchedOff off;
  EXPECT_FALSE(WakesOn());
  ASSERT_EQ(client_.Connect("127.0.0.1", listener_.LocalEndpoint().Port()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::ReadyToSend) == 1; }));
  EXPECT_FALSE(ql::UnwatchDescriptor(client_.Fd()));
  // The listener's watch, armed before, answers the connection once.
  ASSERT_TRUE(ql::PumpMessages(0));
  const size_t wakes = Wakes();
  EXPECT_LE(wakes, 1u);
  Wake();
  PostWake(window_, kWake);
  EXPECT_FALSE(QueueReadable());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(Wakes(), wakes);
}

}  // namespace
}  // namespace ql::net::test
