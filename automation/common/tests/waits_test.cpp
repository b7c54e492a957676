// The wait engine on a client of the tests' own, without a toolkit: the
// deadline on the 32-bit tick across its wrap, a wait refused while another
// runs, and a wait whose thread receives no messages ending at its
// deadline.
#include <gtest/gtest.h>

#include <chrono>

#include "automationcommon/kernelclient.h"
#include "automationcommon/waitengine.h"
#include "automationcommon/waitmembers.h"
#include "framework/kernelerrors.h"
#include "platform/ticks.h"

namespace ql::automation::test {
namespace {

class WaitEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetTickOffset(0); }
  // The tick made to read `now`.
  static void TickAt(uint32_t now) {
    ql::SetTickOffset(0);
    ql::SetTickOffset(static_cast<int64_t>(now) - static_cast<int64_t>(GetTickCount()));
  }
};

TEST_F(WaitEngineTest, TheDeadlinePassesOnlyOnceTheTickHasReachedItAlsoAcrossTheWrap) {
  struct Case {
    uint32_t start;
    uint32_t period;
    uint32_t now;
    bool passed;
  };
  const Case cases[] = {
      {1000, 500, 1200, false}, {1000, 500, 1500, true},  {1000, 500, 900000, true},
      {1000, 0, 1000, true},    {0xFFFFFF00u, 0x200, 0xFFFFFFF0u, false},
      {0xFFFFFF00u, 0x200, 0x50, false}, {0xFFFFFF00u, 0x200, 0x100, true}, {0xFFFFFF00u, 0x200, 0x2000, true},
  };
  for (const Case& entry : cases) {
    TickAt(entry.now);
    EXPECT_EQ(TickDeadlinePassed(entry.start, entry.start + entry.period), entry.passed)
        << entry.start << " + " << entry.period << " at " << entry.now;
  }
}

TEST_F(WaitEngineTest, AWaitWithoutMessagesEndsAtItsDeadlineAndASecondIsRefused) {
  KernelClient client;
  SimplePause pause;
  INT result = -1;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunWait(client, 300, pause, &result), S_OK);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(result, 0);
  EXPECT_GE(waited.count(), 295);
  EXPECT_LT(waited.count(), 30000);
  EXPECT_FALSE(client.busy);

  // Across the wrap of the tick.
  TickAt(0xFFFFFFFFu - 100);
  ASSERT_EQ(RunWait(client, 300, pause, &result), S_OK);
  EXPECT_EQ(result, 0);

  client.busy = true;
  client.lastResult = 77;
  ASSERT_EQ(RunWait(client, 300, pause, &result), S_OK);
  EXPECT_EQ(result, TE_FAIL);
  EXPECT_EQ(client.lastResult, 77);
  LONG busy = 0;
  EXPECT_EQ(members::IsBusy(client, &busy), S_OK);
  EXPECT_EQ(busy, 1);
}

TEST_F(WaitEngineTest, WithoutASessionTheWatchWaitsAnswer20000) {
  KernelClient client;
  LONG handle = 5;
  INT result = -1;
  EXPECT_EQ(members::WaitForWatchString(client, &handle, &result), S_OK);
  EXPECT_EQ(result, TE_SESSION_NOT_CREATED);
  EXPECT_EQ(members::WaitForWatchScreenString(client, &handle, 100, &result), S_OK);
  EXPECT_EQ(result, TE_SESSION_NOT_CREATED);
  EXPECT_EQ(members::WaitForCursorPos(client, 0, 0, 5000, &result), S_OK);
  EXPECT_EQ(result, TE_SESSION_NOT_CREATED) << "the cursor cannot be read";
  EXPECT_EQ(handle, 5);
}

}  // namespace
}  // namespace ql::automation::test
