/*
 * Checks the millisecond counters and Sleep, using the tick offset to bring the 32-bit wrap within
 * reach. The offset applies to the whole process, so the fixture sets it back to 0 after each
 * test.
 */
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <thread>

namespace ql::platform::test {

namespace {

// 2^32 milliseconds, about 49.7 days.
constexpr int64_t kWrap = int64_t{1} << 32;

class TicksTest : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetTickOffset(0); }

  // Offsets the clock so that the 32-bit count reads `before` milliseconds
  // short of its wrap.
  static void PutCounterBeforeWrap(int64_t before) {
    // With the offset at 0, now is the plain count. If that is 5,000,000 and before is 100, the
    // offset becomes 4,289,967,196 and the count reads 4,294,967,196.
    ql::SetTickOffset(0);
    const auto now = static_cast<int64_t>(GetTickCount64());
    ql::SetTickOffset(kWrap - before - now);
  }
};

TEST_F(TicksTest, CountIsTheLow32BitsOfTheLongCount) {
  PutCounterBeforeWrap(-5000);  // past the first wrap
  const ULONGLONG wide = GetTickCount64();
  const DWORD narrow = GetTickCount();
  EXPECT_GE(wide, static_cast<ULONGLONG>(kWrap));
  EXPECT_LT(static_cast<DWORD>(narrow - static_cast<DWORD>(wide)), 1000u);
}

TEST_F(TicksTest, CountWrapsAndElapsedTimeStaysCorrect) {
  PutCounterBeforeWrap(100);
  const DWORD before = GetTickCount();
  EXPECT_GT(before, 0xFFFF0000u);
  Sleep(200);
  const DWORD after = GetTickCount();
  EXPECT_LT(after, before) << "the counter did not wrap";
  // Unsigned subtraction survives the wrap: from 4,294,967,196 to 100 it gives 200.
  const DWORD elapsed = after - before;
  EXPECT_GE(elapsed, 200u);
  EXPECT_LT(elapsed, 60000u);
}

TEST_F(TicksTest, OffsetAppliesToEveryThread) {
  ql::SetTickOffset(0);
  const ULONGLONG plain = GetTickCount64();
  ql::SetTickOffset(int64_t{1} << 40);
  EXPECT_EQ(ql::TickOffset(), int64_t{1} << 40);
  ULONGLONG seenByOther = 0;
  std::thread other([&] { seenByOther = GetTickCount64(); });
  other.join();
  EXPECT_GE(seenByOther, plain + (ULONGLONG{1} << 40));
}

TEST_F(TicksTest, SleepWaitsAtLeastTheTimeAsked) {
  const ULONGLONG start = GetTickCount64();
  Sleep(30);
  EXPECT_GE(GetTickCount64() - start, 30u);
}

}  // namespace

}  // namespace ql::platform::test
