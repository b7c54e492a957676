#include "gui/ticktimeout.h"

#include <gtest/gtest.h>

#include "platform/ticks.h"

namespace ql::gui::test {
namespace {

// Puts the tick counter at a value for the test's duration.
class TickAt {
 public:
  TickAt() : saved_(TickOffset()) {}
  ~TickAt() { SetTickOffset(saved_); }
  void Set(DWORD tick) {
    SetTickOffset(0);
    SetTickOffset(static_cast<int64_t>(tick) - static_cast<int64_t>(GetTickCount()));
  }

 private:
  int64_t saved_;
};

// A timeout started and asked with tick counts read already keeps to them,
// whatever the clock says, across the counter's wrap.
TEST(TickTimeoutTest, GivenTickCountsStandForTheClock) {
  TickAt at;
  at.Set(5000);
  TickTimeout timeout;
  timeout.StartAt(33, 0xFFFFFFF0);
  EXPECT_FALSE(timeout.ExpiredAt(0xFFFFFFF0 + 32));
  EXPECT_TRUE(timeout.ExpiredAt(0xFFFFFFF0 + 33));
  EXPECT_TRUE(timeout.Expired()) << "once expired it stays so";
  at.Set(0x7000);
  timeout.StartAt(33, 5000);
  EXPECT_FALSE(timeout.ExpiredAt(5032)) << "not the clock, far later";
  EXPECT_TRUE(timeout.Expired());
}

TEST(TickTimeoutTest, ClearedStoppedAndZeroLengthTimeoutsNeverExpire) {
  TickAt tick;
  TickTimeout cleared;
  cleared.Clear();
  TickTimeout stopped;
  stopped.Start(10);
  stopped.Stop();
  TickTimeout zero;
  zero.Start(0);
  tick.Set(0x7FFFFFFF);
  EXPECT_FALSE(cleared.Expired());
  EXPECT_FALSE(stopped.Expired());
  EXPECT_FALSE(zero.Expired());
  EXPECT_FALSE(zero.Running());
}

TEST(TickTimeoutTest, ADeadlineBeyondTheWrapExpiresOnlyOnceTheCounterReachesIt) {
  TickAt tick;
  TickTimeout timeout;
  tick.Set(0xFFFFFF00);
  timeout.Start(0x200);
  // The clock runs on: the deadline is 0x100 plus what passed since Set.
  const DWORD slip = GetTickCount() - 0xFFFFFF00u;
  tick.Set(0xFFFFFFF0);
  EXPECT_FALSE(timeout.Expired());
  tick.Set(0x50);
  EXPECT_FALSE(timeout.Expired());
  tick.Set(0x150 + slip);
  EXPECT_TRUE(timeout.Expired());
  // Expired stays expired without the clock, until started again.
  tick.Set(0xFFFFFFF0);
  EXPECT_TRUE(timeout.Expired());
  timeout.Start(0x10);
  EXPECT_FALSE(timeout.Expired());
}

// The counter passes both the deadline and zero between two checks, as the
// 100 ms tick can: the time that passed decides, not the counter's value.
TEST(TickTimeoutTest, ADeadlinePassedTogetherWithTheWrapHasExpired) {
  TickAt tick;
  TickTimeout timeout;
  tick.Set(0xFFFFFF00);
  timeout.Start(0xF0);  // deadline 0xFFFFFFF0
  tick.Set(0xFFFFFFE0);
  EXPECT_FALSE(timeout.Expired());
  tick.Set(0x00000050);
  EXPECT_TRUE(timeout.Expired());
}

TEST(TickTimeoutTest, ANegativeDurationCountsAsZero) {
  TickAt tick;
  TickTimeout timeout;
  tick.Set(1000);
  timeout.Start(-50);
  EXPECT_FALSE(timeout.Running());
  tick.Set(0x80000000);
  EXPECT_FALSE(timeout.Expired());
}

TEST(TickTimeoutTest, AnOrdinaryDeadlineExpiresWhenReached) {
  TickAt tick;
  TickTimeout timeout;
  tick.Set(1000);
  timeout.Start(100);
  const DWORD slip = GetTickCount() - 1000;
  tick.Set(1050);
  EXPECT_FALSE(timeout.Expired());
  tick.Set(1100 + slip);
  EXPECT_TRUE(timeout.Expired());
}

}  // namespace
}  // namespace ql::gui::test
