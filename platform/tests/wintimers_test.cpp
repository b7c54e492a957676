/*
 * Checks window timers from SetTimer to the delivered WM_TIMER, all on the test's own thread.
 * Ticks are observed in two ways: pumping dispatches them to the fixture's recording procedure,
 * where CallLog counts them, while peeking examines or removes them without a dispatch, so the log
 * stays unchanged. Several tests sleep without pumping first, so that a timer falls due while
 * nothing takes its tick. The fixture clears the log and the handler around each test, which lets
 * the counts start from zero.
 */
#include <chrono>
#include <optional>

#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "windowtesting.h"

namespace {

using ql::testing::CallLog;
using ql::testing::WindowTest;

// Pumps until the window has had `count` ticks, for at most a minute (a
// bound against hanging, not a measure of speed).
void PumpUntilTicks(size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Reaching the time limit is not reported here, so callers must check the ticks themselves.
  while (CallLog::Instance().Calls(WM_TIMER).size() < count && std::chrono::steady_clock::now() < giveUp)
    ql::PumpMessages(10);
}

TEST_F(WindowTest, TimerTicksCarryTheIdAndRepeat) {
  HWND window = MakeWindow();
  EXPECT_EQ(SetTimer(window, 42, 10, nullptr), 42u);
  PumpUntilTicks(3);
  ASSERT_TRUE(KillTimer(window, 42));
  const auto ticks = CallLog::Instance().Calls(WM_TIMER);
  // Only a lower bound, since the count is looked at between pumps and not after each tick.
  ASSERT_GE(ticks.size(), 3u);
  for (const auto& tick : ticks) {
    EXPECT_EQ(tick.window, window);
    EXPECT_EQ(tick.wParam, 42u);
  }
  EXPECT_FALSE(KillTimer(window, 42));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowTest, ADueTimerWaitsAsOneTickHowEverLate) {
  HWND window = MakeWindow();
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  // 120 ms is about twelve intervals of 10 ms.
  Sleep(120);
  // Several intervals have passed; one tick is waiting, and it comes after
  // the posted message.
  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  // PM_NOREMOVE leaves the tick in place, so the next peek must find it again; the one after that
  // finds nothing, which shows that missed intervals do not pile up.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(KillTimer(window, 1));
}

// A message that each of its dispatches posts again, as a poll pass that
// queues the next one does: a pump without a wait dispatches it once and
// returns, and a due timer still gets its turn between the posts.
TEST_F(WindowTest, AMessagePostedByItsOwnDispatchKeepsNeitherAPumpNorATimerWaiting) {
  HWND window = MakeWindow();
  constexpr size_t kMostPosts = 1000000;
  size_t posts = 0;
  size_t postsBeforeTick = 0;
  // Returning nullopt passes each message on to DefWindowProcW. A postsBeforeTick of 0 means no
  // tick yet; that is unambiguous because posts is already 3 when the timer is set.
  CallLog::Instance().SetHandler([&](HWND to, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_TIMER && postsBeforeTick == 0) postsBeforeTick = posts;
    // Reposting ends with the first tick, or at kMostPosts so that a starved timer cannot keep the
    // test running forever.
    if (message == WM_USER && postsBeforeTick == 0 && posts < kMostPosts && PostMessageW(to, WM_USER, 0, 0)) ++posts;
    return std::nullopt;
  });
  ASSERT_TRUE(PostMessageW(window, WM_USER, 0, 0));
  for (size_t pump = 1; pump <= 3; ++pump) {
    EXPECT_TRUE(ql::PumpMessages(0));
    EXPECT_EQ(CallLog::Instance().Calls(WM_USER).size(), pump) << "one dispatch per pump";
  }
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  PumpUntilTicks(1);
  ASSERT_TRUE(KillTimer(window, 1));
  EXPECT_GT(postsBeforeTick, 0u);
  EXPECT_LT(postsBeforeTick, kMostPosts) << "the tick waited until the posts stopped";
}

TEST_F(WindowTest, KillingATimerDropsItsWaitingTick) {
  HWND window = MakeWindow();
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  Sleep(50);
  MSG msg{};
  // Proves that a tick is already waiting, without taking it, so the kill below has something to
  // drop.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  ASSERT_TRUE(KillTimer(window, 1));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(ql::PumpMessages(50));
  EXPECT_TRUE(CallLog::Instance().Calls(WM_TIMER).empty());
}

TEST_F(WindowTest, PeekByParamSinglesOutOneTimersTick) {
  HWND window = MakeWindow();
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  ASSERT_NE(SetTimer(window, 2, 10, nullptr), 0u);
  Sleep(50);
  MSG msg{};
  ASSERT_TRUE(ql::PeekMessageWithParam(&msg, window, WM_TIMER, WM_TIMER, 1, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  // Timer 2's tick still waits, but its wParam does not match.
  EXPECT_FALSE(ql::PeekMessageWithParam(&msg, window, WM_TIMER, WM_TIMER, 1, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  KillTimer(window, 1);
  KillTimer(window, 2);
}

TEST_F(WindowTest, SettingATimerAgainRestartsIt) {
  HWND window = MakeWindow();
  ASSERT_NE(SetTimer(window, 1, 1000, nullptr), 0u);
  Sleep(600);
  ASSERT_NE(SetTimer(window, 1, 1000, nullptr), 0u);
  // 1200 ms after the first setting but only 600 ms after the second, so a tick now could only
  // come from the first.
  Sleep(600);
  // Due by the first setting, not by the second.
  MSG msg{};
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  PumpUntilTicks(1);
  // Exactly one: the second call replaced the timer with id 1 and did not add another.
  EXPECT_EQ(CallLog::Instance().Calls(WM_TIMER).size(), 1u);
  KillTimer(window, 1);
}

TEST_F(WindowTest, TimersEndWithTheirWindowAndRefuseProcedures) {
  HWND window = MakeWindow();
  ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
  EXPECT_EQ(SetTimer(window, 2, 10, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(SetTimer(nullptr, 3, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  ASSERT_TRUE(DestroyWindow(window));
  // Pumping for five intervals would deliver a tick if timer 1 had outlived its window.
  EXPECT_TRUE(ql::PumpMessages(50));
  EXPECT_TRUE(CallLog::Instance().Calls(WM_TIMER).empty());
}

}  // namespace
