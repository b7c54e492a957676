#include "framework/intervaltimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/ticks.h"

namespace ql::framework::test {

namespace {

HINSTANCE ThisModule() { return ql::ModuleOfAddress(reinterpret_cast<const void*>(&DeleteIntervalTimer)); }

HWND TimerWindow() { return FindWindowA("TimerWin", "TimerWin"); }

class TickLog : public TIntervalTimerSink {
 public:
  void OnTimer(TIntervalTimer* timer) override {
    ticks.push_back(timer);
    if (onTick) onTick(timer);
  }
  std::vector<TIntervalTimer*> ticks;
  std::function<void(TIntervalTimer*)> onTick;
};

// Pumps this thread's messages until the log has `count` ticks, for at most
// a minute (a bound against hanging, not a measure of speed).
void PumpUntilTicks(const TickLog& log, size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (log.ticks.size() < count && std::chrono::steady_clock::now() < giveUp) ql::PumpMessages(10);
}

class IntervalTimerTest : public ::testing::Test {
 protected:
  TIntervalTimer* MakeTimer(uint32_t repeat, uint32_t interval) {
    auto* timer = new TIntervalTimer(repeat, &log_, ThisModule());
    timer->interval = interval;
    return timer;
  }
  TickLog log_;
};

TEST_F(IntervalTimerTest, StoppedTimersQueuedTickIsNeverDelivered) {
  TIntervalTimer* keeper = MakeTimer(0, 0);
  TIntervalTimer* stopped = MakeTimer(0, 0);
  TIntervalTimer* deleted = MakeTimer(0, 0);
  ASSERT_EQ(stopped->Start(), 0);
  ASSERT_EQ(deleted->Start(), 0);
  // An immediate tick sets no system timer.
  EXPECT_FALSE(stopped->Running());
  stopped->Stop();
  DeleteIntervalTimer(deleted);
  EXPECT_EQ(deleted, nullptr);
  EXPECT_TRUE(ql::PumpMessages(50));
  EXPECT_TRUE(log_.ticks.empty());

  ASSERT_EQ(stopped->Start(), 0);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(log_.ticks, std::vector<TIntervalTimer*>{stopped});
  DeleteIntervalTimer(stopped);
  DeleteIntervalTimer(keeper);
  // A cleared pointer is left alone.
  DeleteIntervalTimer(keeper);
}

TEST_F(IntervalTimerTest, StoppingOneTimerKeepsAnothersTick) {
  TIntervalTimer* first = MakeTimer(0, 0);
  TIntervalTimer* second = MakeTimer(0, 0);
  ASSERT_EQ(first->Start(), 0);
  ASSERT_EQ(second->Start(), 0);
  ASSERT_EQ(first->Start(), 0);
  first->Stop();
  EXPECT_TRUE(ql::PumpMessages(50));
  EXPECT_EQ(log_.ticks, std::vector<TIntervalTimer*>{second});
  DeleteIntervalTimer(first);
  DeleteIntervalTimer(second);
}

TEST_F(IntervalTimerTest, TimersOfTheModuleShareOneWindow) {
  ASSERT_EQ(TimerWindow(), nullptr);
  TIntervalTimer* first = MakeTimer(0, 0);
  const HWND window = TimerWindow();
  ASSERT_NE(window, nullptr);
  TIntervalTimer* second = MakeTimer(1, 10);
  EXPECT_EQ(TimerWindow(), window);
  DeleteIntervalTimer(first);
  EXPECT_TRUE(IsWindow(window));
  DeleteIntervalTimer(second);
  EXPECT_FALSE(IsWindow(window));
  // The class went with the last timer.
  EXPECT_FALSE(UnregisterClassA("TimerWin", ThisModule()));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(IntervalTimerTest, OneShotTimerTicksOncePerStart) {
  TIntervalTimer* timer = MakeTimer(0, 20);
  ASSERT_EQ(timer->Start(), 0);
  EXPECT_TRUE(timer->Running());
  PumpUntilTicks(log_, 1);
  EXPECT_FALSE(timer->Running());
  EXPECT_TRUE(ql::PumpMessages(100));
  EXPECT_EQ(log_.ticks.size(), 1u);
  ASSERT_EQ(timer->Start(), 0);
  PumpUntilTicks(log_, 2);
  EXPECT_TRUE(ql::PumpMessages(100));
  EXPECT_EQ(log_.ticks.size(), 2u);
  DeleteIntervalTimer(timer);
}

TEST_F(IntervalTimerTest, RepeatingTimerTicksUntilStopped) {
  TIntervalTimer* timer = MakeTimer(1, 20);
  ASSERT_EQ(timer->Start(), 0);
  PumpUntilTicks(log_, 3);
  ASSERT_GE(log_.ticks.size(), 3u);
  EXPECT_TRUE(timer->Running());
  timer->Stop();
  EXPECT_FALSE(timer->Running());
  const size_t ticks = log_.ticks.size();
  EXPECT_TRUE(ql::PumpMessages(100));
  EXPECT_EQ(log_.ticks.size(), ticks);
  DeleteIntervalTimer(timer);
}

TEST_F(IntervalTimerTest, StartingARunningTimerRestartsItsInterval) {
  TIntervalTimer* timer = MakeTimer(1, 1000);
  ASSERT_EQ(timer->Start(), 0);
  Sleep(600);
  ASSERT_EQ(timer->Start(), 0);
  Sleep(600);
  // Due by the first start, not by the second.
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_TRUE(log_.ticks.empty());
  PumpUntilTicks(log_, 1);
  EXPECT_EQ(log_.ticks.size(), 1u);
  DeleteIntervalTimer(timer);
}

TEST_F(IntervalTimerTest, SinkRestartsAOneShotTimer) {
  TIntervalTimer* timer = MakeTimer(0, 10);
  log_.onTick = [this](TIntervalTimer* ticked) {
    if (log_.ticks.size() < 3) ticked->Start();
  };
  ASSERT_EQ(timer->Start(), 0);
  PumpUntilTicks(log_, 3);
  EXPECT_TRUE(ql::PumpMessages(100));
  EXPECT_EQ(log_.ticks.size(), 3u);
  EXPECT_FALSE(timer->Running());
  DeleteIntervalTimer(timer);
}

TEST_F(IntervalTimerTest, TickWithoutATimerIsIgnored) {
  TIntervalTimer* timer = MakeTimer(0, 0);
  ASSERT_TRUE(PostMessageA(TimerWindow(), WM_TIMER, 0, 0));
  EXPECT_TRUE(ql::PumpMessages(20));
  EXPECT_TRUE(log_.ticks.empty());
  DeleteIntervalTimer(timer);
}

TEST_F(IntervalTimerTest, ReleasedTimerWindowFailsStartsUntilTimersComeAgain) {
  TIntervalTimer* early = MakeTimer(1, 10);
  ASSERT_EQ(early->Start(), 0);
  const HWND window = TimerWindow();
  ReleaseTimerWindow();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(early->Start(), TIntervalTimer::kStartFailed);
  EXPECT_FALSE(early->Running());
  DeleteIntervalTimer(early);

  // The class stayed registered; a new timer makes a new window.
  TIntervalTimer* late = MakeTimer(0, 0);
  ASSERT_NE(TimerWindow(), nullptr);
  EXPECT_EQ(late->Start(), 0);
  EXPECT_TRUE(ql::PumpMessages(0));
  EXPECT_EQ(log_.ticks, std::vector<TIntervalTimer*>{late});
  DeleteIntervalTimer(late);
  EXPECT_EQ(TimerWindow(), nullptr);
}

}  // namespace

}  // namespace ql::framework::test
