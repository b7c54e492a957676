/*
 * Drives the message queue through posts, peeks, sends, timers and quits, and checks what comes
 * out of it. Windows of a recording class log every call of their procedure in the shared CallLog,
 * with the thread it ran on, and a handler set there may supply the procedure's result. Most tests
 * therefore queue or send something, let a loop or a waiting send deliver it, and then compare the
 * returned values with the log. Tests with a second thread also settle who must serve whom, since
 * a send to another thread blocks until it is answered.
 */
#include "platform/messages.h"

#include <poll.h>

#include <atomic>
#include <latch>
#include <thread>

#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/ticks.h"
#include "windowtesting.h"

namespace ql::platform::test {

namespace {

// A bound against hanging when a wait must end, not a measure of speed.
constexpr int kPatienceMs = 60000;

// True when fd becomes readable within the bound.
bool Readable(int fd, int boundMs) {
  pollfd state{fd, POLLIN, 0};
  // poll also returns 1 when it has only an error or hang-up to report, so the event bits are
  // checked too. A bound of 0 looks without waiting.
  return poll(&state, 1, boundMs) == 1 && (state.revents & POLLIN);
}

// The quit is requested second but must come out last: WM_QUIT appears only once the posted
// messages are gone. The wide and the ANSI calls work on the same queue, so they can be mixed.
TEST_F(WindowTest, PostedMessagesComeOutInOrderThenQuit) {
  HWND window = MakeWindow();
  ASSERT_TRUE(PostMessageW(window, WM_USER + 1, 1, 10));
  PostQuitMessage(7);
  ASSERT_TRUE(PostMessageA(window, WM_USER + 2, 2, 20));
  // Without a window the message goes to the calling thread's own queue and comes back with a null
  // hwnd.
  ASSERT_TRUE(PostMessageW(nullptr, WM_APP, 3, 30));

  MSG msg{};
  // Compared with 1 rather than tested for truth, because GetMessage returns -1 on an error and 0
  // only for WM_QUIT.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER + 2u);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, WM_APP);
  EXPECT_EQ(msg.wParam, 3u);
  // A thread message has no procedure to go to.
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  // Taking a message from the queue does not call the procedure; dispatching does, and this
  // message was dispatched once.
  EXPECT_EQ(CallLog::Instance().Calls(WM_USER + 1).size(), 1u);
  EXPECT_FALSE(TranslateMessage(&msg));
}

TEST_F(WindowTest, PeekFiltersByWindowRangeAndParam) {
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  ASSERT_TRUE(PostMessageW(first, WM_TIMER, 1, 0));
  ASSERT_TRUE(PostMessageW(second, WM_TIMER, 1, 0));
  ASSERT_TRUE(PostMessageW(first, WM_USER, 9, 0));
  ASSERT_TRUE(PostMessageW(first, WM_TIMER, 2, 0));
  ASSERT_TRUE(PostMessageW(first, WM_TIMER, 1, 0));

  MSG msg{};
  // Looking leaves the message where it is.
  ASSERT_TRUE(PeekMessageW(&msg, second, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, second);
  ASSERT_TRUE(PeekMessageW(&msg, second, 0, 0, PM_NOREMOVE));
  // Equal bounds select a single message number, while 0 and 0 select all. The match is found
  // although two timer messages stand before it.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 9u);

  // Removing one timer's ticks from one window leaves all others.
  while (ql::PeekMessageWithParam(&msg, first, WM_TIMER, WM_TIMER, 1, PM_REMOVE)) EXPECT_EQ(msg.wParam, 1u);
  std::vector<std::pair<HWND, WPARAM>> left;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) left.emplace_back(msg.hwnd, msg.wParam);
  // Posted were first/1, second/1, first/9, first/2 and first/1. The filtered loop took the two
  // first/1 entries, and the rest keep their posting order.
  const std::vector<std::pair<HWND, WPARAM>> expected = {{second, 1}, {first, 9}, {first, 2}};
  EXPECT_EQ(left, expected);
  EXPECT_FALSE(PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, QueueHoldsAtMostTenThousandMessages) {
  HWND window = MakeWindow();
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(PostMessageW(window, WM_USER, i, 0));
  // A full queue refuses the new message instead of dropping an old one. Taking one message out
  // makes room again.
  EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PostMessageW(window, WM_USER, 0, 0));
}

// No loop runs in this test, so the result 6 * 7 = 42 can only come from the procedure being
// called inside the send.
TEST_F(WindowTest, SendCallsDirectlyOnTheOwnerThread) {
  HWND window = MakeWindow();
  CallLog::Instance().SetHandler([](HWND, UINT message, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (message == WM_USER) return static_cast<LRESULT>(w) * l;
    return std::nullopt;
  });
  EXPECT_EQ(SendMessageA(window, WM_USER, 6, 7), 42);
  const auto calls = CallLog::Instance().Calls(WM_USER);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].threadId, GetCurrentThreadId());
}

TEST_F(WindowTest, SendToAnotherThreadRunsThereAndWaits) {
  WindowThread other;
  CallLog::Instance().SetHandler([](HWND, UINT message, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) return static_cast<LRESULT>(w) + 1;
    return std::nullopt;
  });
  // The send returns only after the other thread's procedure has answered 41 + 1, so the log can
  // be read at once.
  EXPECT_EQ(SendMessageW(other.Window(), WM_USER, 41, 0), 42);
  ASSERT_EQ(CallLog::Instance().Calls(WM_USER).size(), 1u);
  EXPECT_EQ(CallLog::Instance().Calls(WM_USER)[0].threadId, other.ThreadId());

  // A posted message reaches the other thread's procedure too.
  ASSERT_TRUE(PostMessageW(other.Window(), WM_USER + 5, 0, 0));
  // A post returns without waiting for delivery, so the log is polled, for at most 500 * 10 ms = 5
  // seconds.
  for (int i = 0; i < 500 && CallLog::Instance().Calls(WM_USER + 5).empty(); ++i) Sleep(10);
  const auto posted = CallLog::Instance().Calls(WM_USER + 5);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].threadId, other.ThreadId());
}

// The send nests: this thread sends 4, the other thread's handler sends it back to this one, which
// answers 4 * 10 = 40, and the outer answer is 40 + 1 = 41. If a blocked sender did not serve
// incoming sends, both threads would wait for each other for good.
TEST_F(WindowTest, SenderServesMessagesSentBackToItWhileItWaits) {
  HWND mine = MakeWindow();
  WindowThread other;
  CallLog::Instance().SetHandler([&](HWND window, UINT message, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (window == other.Window() && message == WM_USER) return SendMessageW(mine, WM_USER + 1, w, 0) + 1;
    if (window == mine && message == WM_USER + 1) return static_cast<LRESULT>(w) * 10;
    return std::nullopt;
  });
  EXPECT_EQ(SendMessageW(other.Window(), WM_USER, 4, 0), 41);
  const auto back = CallLog::Instance().Calls(WM_USER + 1);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].threadId, GetCurrentThreadId());
}

TEST_F(WindowTest, TwoThreadsSendingToEachOtherBothGetAnswers) {
  std::latch bothReady(2);
  std::atomic<HWND> windows[2] = {nullptr, nullptr};
  std::atomic<int> finished{0};
  LRESULT results[2] = {0, 0};
  CallLog::Instance().SetHandler([](HWND, UINT message, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) return static_cast<LRESULT>(w) + 100;
    return std::nullopt;
  });
  auto party = [&](int self) {
    HWND window =
        CreateWindowExW(0, kRecordingClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Stored before the latch is reached, so that after it both threads find the other's window
    // handle.
    windows[self].store(window);
    bothReady.arrive_and_wait();
    // Neither thread pumps: each is served only while it waits for the other.
    results[self] = SendMessageW(windows[1 - self].load(), WM_USER, self, 0);
    // The other may not have been answered yet.
    ++finished;
    while (finished.load() < 2) ql::PumpMessages(10);
    // The window must outlive the other thread's send, hence the wait for both to finish. It is
    // destroyed here because only the thread that created a window may destroy it.
    DestroyWindow(window);
  };
  std::thread a(party, 0);
  std::thread b(party, 1);
  a.join();
  b.join();
  EXPECT_EQ(results[0], 100);
  EXPECT_EQ(results[1], 101);
}

TEST_F(WindowTest, SendToAThreadThatEndsWithoutTakingItReturnsZero) {
  std::promise<HWND> made;
  std::thread owner([&] {
    made.set_value(CreateWindowExW(0, kRecordingClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr));
    // The owner never pumps; it only leaves time for the send to be waiting when the thread ends.
    Sleep(100);
  });
  HWND window = made.get_future().get();
  // Zero is also a legitimate answer, so the last error tells the failure apart. Clearing it first
  // rules out a code left by an earlier call.
  SetLastError(0);
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  owner.join();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(CallLog::Instance().Calls(WM_USER).empty());
}

TEST_F(WindowTest, ThreadMessagesReachOnlyLiveQueues) {
  WindowThread other;
  // The other thread has a queue (its loop runs); a made-up thread has none.
  EXPECT_TRUE(PostThreadMessageW(other.ThreadId(), WM_APP, 0, 0));
  EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0, WM_APP, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

// The descriptor lets an outside poll loop wait for the queue. It must be readable while there is
// work and quiet again once that work is served, or such a loop would sleep through messages or
// spin.
TEST_F(WindowTest, QueueDescriptorWakesForPostsSendsAndTimers) {
  HWND window = MakeWindow();
  const int fd = ql::MessageQueueFd();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(ql::MessageQueueFd(), fd);
  EXPECT_FALSE(Readable(fd, 0));

  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_TRUE(Readable(fd, kPatienceMs));
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_FALSE(Readable(fd, 0));

  ASSERT_NE(SetTimer(window, 5, 200, nullptr), 0u);
  EXPECT_TRUE(Readable(fd, kPatienceMs));
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(CallLog::Instance().Calls(WM_TIMER).size(), 1u);
  // The timer repeats every 200 ms, so it has to go before the descriptor can be expected to stay
  // quiet.
  ASSERT_TRUE(KillTimer(window, 5));
  EXPECT_FALSE(Readable(fd, 0));

  // Sent from another thread, because a send from the owner would call the procedure directly and
  // never touch the descriptor. Joining before the pump has served it would deadlock.
  std::thread sender([window] { SendMessageW(window, WM_USER + 3, 0, 0); });
  EXPECT_TRUE(Readable(fd, kPatienceMs));
  // The sender waits until the send is served here.
  while (CallLog::Instance().Calls(WM_USER + 3).empty()) ql::PumpMessages(10);
  sender.join();
  EXPECT_FALSE(Readable(fd, 0));
}

TEST_F(WindowTest, LoopsStopAtQuitWithItsCode) {
  HWND window = MakeWindow();
  CallLog::Instance().SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) PostQuitMessage(3);
    return std::nullopt;
  });
  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  EXPECT_EQ(ql::RunMessageLoop(), 3);

  // The first loop consumed its quit, so the same thread can pump again and meet a second one.
  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  int exitCode = 0;
  // False means that a quit was met, with its code stored in exitCode; the time given is only an
  // upper limit.
  EXPECT_FALSE(ql::PumpMessages(5000, &exitCode));
  EXPECT_EQ(exitCode, 3);
  // Nothing queued: the pump returns when its time is up.
  EXPECT_TRUE(ql::PumpMessages(20));
}

}  // namespace

}  // namespace ql::platform::test
