// Descriptors watched for a window (ql::WatchDescriptor) and the held
// window timers (ql::HoldWindowTimers).
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "testing/heldtimers.h"
#include "windowtesting.h"

namespace {

using ql::testing::CallLog;
using ql::testing::WindowTest;
using ql::testing::WindowThread;

constexpr UINT kReady = WM_USER + 40;
// A bound against hanging when a wait must end, not a measure of speed.
constexpr int kPatienceMs = 60000;

// A bound of 0 looks without waiting. A hang-up or error without POLLIN does not count as
// readable.
bool Readable(int fd, int boundMs) {
  pollfd state{fd, POLLIN, 0};
  return poll(&state, 1, boundMs) == 1 && (state.revents & POLLIN);
}

// A connected pair of local stream sockets: `watched` is the end the tests
// watch, `peer` the end that makes it readable.
struct SocketPair {
  // If no pair can be made, both ends stay -1 and the tests' assertions on watched catch it.
  SocketPair() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
      watched = fds[0];
      peer = fds[1];
    }
  }
  ~SocketPair() {
    CloseWatched();
    if (peer >= 0) close(peer);
  }
  void CloseWatched() {
    if (watched >= 0) close(watched);
    // Reset so that the destructor, which calls this again, does not close a number that may by
    // then belong to another descriptor.
    watched = -1;
  }
  // A failed ASSERT returns from Send alone; the calling test records the failure but runs on.
  void Send() const { ASSERT_EQ(write(peer, "x", 1), 1); }
  // Takes what waits on the watched end.
  void Drain() const {
    char buffer[64];
    // MSG_DONTWAIT makes recv fail once the socket is empty, which ends the loop instead of
    // blocking.
    while (recv(watched, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
  }

  int watched = -1;
  int peer = -1;
};

size_t ReadyCalls() { return CallLog::Instance().Calls(kReady).size(); }

class DescriptorWatchTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_GE(pair_.watched, 0);
    window_ = MakeWindow();
    ASSERT_NE(window_, nullptr);
  }
  // Calling this again arms the watch again, with whatever events and wParam are passed.
  BOOL Watch(short events = POLLIN, WPARAM wParam = 7) {
    return ql::WatchDescriptor(pair_.watched, events, window_, kReady, wParam);
  }

  SocketPair pair_;
  HWND window_ = nullptr;
};

TEST_F(DescriptorWatchTest, FiresOnceUntilItIsArmedAgain) {
  ASSERT_TRUE(Watch());
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u) << "nothing to read yet";

  pair_.Send();
  ASSERT_TRUE(ql::PumpMessages(0));
  const auto calls = CallLog::Instance().Calls(kReady);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].window, window_);
  EXPECT_EQ(calls[0].wParam, 7u);
  EXPECT_EQ(calls[0].lParam, 0);

  // Still readable, but the watch rests until it is armed again.
  pair_.Send();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 1u);
  EXPECT_FALSE(Readable(ql::MessageQueueFd(), 0));

  // Neither byte has been read, so the new watch finds the socket ready at once: arming looks at
  // the present state and does not wait for new data.
  ASSERT_TRUE(Watch());
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 2u);
}

TEST_F(DescriptorWatchTest, ReadinessShowsThroughTheQueueDescriptor) {
  const int queueFd = ql::MessageQueueFd();
  ASSERT_GE(queueFd, 0);
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(Readable(queueFd, 0));
  pair_.Send();
  // The queue's descriptor lets a foreign poll loop notice a ready watch before any message is
  // pumped.
  EXPECT_TRUE(Readable(queueFd, kPatienceMs));
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 1u);
  EXPECT_FALSE(Readable(queueFd, 0)) << "a served watch leaves nothing to do";
}

TEST_F(DescriptorWatchTest, GetMessageWakesWhenTheDescriptorBecomesReady) {
  ASSERT_TRUE(Watch());
  // The byte may arrive before or during GetMessageW; the message must come out in either case.
  std::thread writer([this] { pair_.Send(); });
  MSG msg{};
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
  writer.join();
  EXPECT_EQ(msg.hwnd, window_);
  EXPECT_EQ(msg.message, kReady);
}

TEST_F(DescriptorWatchTest, WaitsForTheEventsAskedFor) {
  // A fresh socket has room to write: ready for POLLOUT, not for POLLIN.
  ASSERT_TRUE(Watch(POLLIN));
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u);
  ASSERT_TRUE(Watch(POLLOUT)) << "a new call replaces the events";
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 1u);
}

TEST_F(DescriptorWatchTest, AHangUpCountsAsReady) {
  ASSERT_TRUE(Watch());
  close(pair_.peer);
  // Marks the end as closed so that the pair's destructor does not close it a second time.
  pair_.peer = -1;
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 1u);
}

TEST_F(DescriptorWatchTest, ReadyDescriptorsOfOneMessageCoalesce) {
  SocketPair other;
  ASSERT_GE(other.watched, 0);
  ASSERT_TRUE(Watch());
  // Another descriptor but the same window, message and wParam, so the two are the same message to
  // the queue.
  ASSERT_TRUE(ql::WatchDescriptor(other.watched, POLLIN, window_, kReady, 7));
  pair_.Send();
  other.Send();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 1u) << "one message stands for both";

  // A different wParam is a different message.
  ASSERT_TRUE(Watch(POLLIN, 1));
  ASSERT_TRUE(ql::WatchDescriptor(other.watched, POLLIN, window_, kReady, 2));
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 3u);
}

TEST_F(DescriptorWatchTest, UnwatchingEndsTheWatch) {
  ASSERT_TRUE(Watch());
  ASSERT_TRUE(ql::UnwatchDescriptor(pair_.watched));
  pair_.Send();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u);
  EXPECT_FALSE(Readable(ql::MessageQueueFd(), 0));
  // The first call removed the watch, so a second one has nothing to find.
  EXPECT_FALSE(ql::UnwatchDescriptor(pair_.watched));
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
}

TEST_F(DescriptorWatchTest, DestroyingTheWindowRemovesItsWatches) {
  ASSERT_TRUE(Watch());
  // The descriptor is ready before the window goes, so this covers a watch that was due to fire,
  // not just an idle one.
  pair_.Send();
  ASSERT_TRUE(DestroyWindow(window_));
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u);
  EXPECT_FALSE(Readable(ql::MessageQueueFd(), 0));
  EXPECT_FALSE(ql::UnwatchDescriptor(pair_.watched));
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
}

// The watched number is closed while a duplicate keeps its socket alive,
// then taken by another socket: neither the old socket's readiness nor the
// new one's reaches the window, and nothing is left for the queue to do.
TEST_F(DescriptorWatchTest, AWatchOnAClosedDescriptorIsDroppedWithoutSpinning) {
  ASSERT_TRUE(Watch());
  // The duplicate keeps the old socket open after its watched number is closed, so the byte sent
  // below can still make that socket readable.
  const int duplicate = dup(pair_.watched);
  ASSERT_GE(duplicate, 0);
  const int number = pair_.watched;
  pair_.CloseWatched();
  SocketPair successor;
  pair_.Send();
  successor.Send();
  // Pumping several times would expose a stale watch that keeps reporting itself.
  for (int pump = 0; pump < 3; ++pump) ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u);
  EXPECT_FALSE(Readable(ql::MessageQueueFd(), 0));
  // A new descriptor normally takes the lowest free number, so this is the usual case; the test
  // allows for the number having gone elsewhere.
  if (successor.watched == number) {
    // The number names the successor now: it has no watch of its own.
    EXPECT_FALSE(ql::UnwatchDescriptor(number));
    EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
    ASSERT_TRUE(ql::WatchDescriptor(number, POLLIN, window_, kReady, 0));
    ASSERT_TRUE(ql::PumpMessages(0));
    EXPECT_EQ(ReadyCalls(), 1u) << "the successor is watched as itself";
  }
  close(duplicate);
}

TEST_F(DescriptorWatchTest, RefusesBadArguments) {
  // Supplies a window owned by another thread for the access-denied case.
  WindowThread other;
  const struct Case {
    const char* what;
    int fd;
    short events;
    HWND window;
    DWORD error;
  } cases[] = {
      {"no events", pair_.watched, 0, window_, ERROR_INVALID_PARAMETER},
      {"an event it cannot watch", pair_.watched, POLLIN | POLLHUP, window_, ERROR_INVALID_PARAMETER},
      {"a closed descriptor", 1 << 20, POLLIN, window_, ERROR_INVALID_HANDLE},
      {"a negative descriptor", -1, POLLIN, window_, ERROR_INVALID_HANDLE},
      {"no window", pair_.watched, POLLIN, nullptr, ERROR_INVALID_WINDOW_HANDLE},
      {"another thread's window", pair_.watched, POLLIN, other.Window(), ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    // Cleared so that an error left by the previous case cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(ql::WatchDescriptor(c.fd, c.events, c.window, kReady, 0)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // The socket becomes readable only now, which would reveal a watch left behind by one of the
  // refused calls.
  pair_.Send();
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(ReadyCalls(), 0u);
}

TEST_F(WindowTest, PostCoalescedMessagePostsWhileNoTwinWaits) {
  HWND window = MakeWindow();
  ASSERT_TRUE(ql::PostCoalescedMessage(window, kReady, 1, 10));
  // Window, message and wParam decide whether a twin is waiting; lParam does not. The post with 20
  // is dropped in favour of the waiting 10, though the call still succeeds, while wParam 2 gets a
  // message of its own.
  ASSERT_TRUE(ql::PostCoalescedMessage(window, kReady, 1, 20));
  ASSERT_TRUE(ql::PostCoalescedMessage(window, kReady, 2, 30));
  ASSERT_TRUE(ql::PumpMessages(0));
  const auto calls = CallLog::Instance().Calls(kReady);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].lParam, 10) << "the first one stands for both";
  EXPECT_EQ(calls[1].wParam, 2u);
  // The earlier message with wParam 1 has been delivered, so no twin waits and this one is posted
  // as the third call.
  ASSERT_TRUE(ql::PostCoalescedMessage(window, kReady, 1, 40));
  ASSERT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(CallLog::Instance().Calls(kReady).size(), 3u);
  EXPECT_FALSE(ql::PostCoalescedMessage(reinterpret_cast<HWND>(0x7fffff), kReady, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, HeldTimersComeDueOnlyOnceReleased) {
  HWND window = MakeWindow();
  {
    // Timers are held for as long as this object lives, so the closing brace of the block is what
    // releases them.
    const ql::testing::HeldTimers held;
    ASSERT_NE(SetTimer(window, 3, 10, nullptr), 0u);
    // Well past its interval, the timer still has nothing to say.
    Sleep(50);
    EXPECT_FALSE(Readable(ql::MessageQueueFd(), 0));
    ASSERT_TRUE(ql::PumpMessages(0));
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_TRUE(CallLog::Instance().Calls(WM_TIMER).empty());
  }
  // The timer set inside the block outlives the hold and comes due without being set again.
  EXPECT_TRUE(Readable(ql::MessageQueueFd(), kPatienceMs));
  while (CallLog::Instance().Calls(WM_TIMER).empty()) ASSERT_TRUE(ql::PumpMessages(10));
  ASSERT_TRUE(KillTimer(window, 3));
}

}  // namespace
