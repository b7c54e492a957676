// The vertical bar's values while host data keeps coming: applied at most
// once a frame, at once when the last of the data has been taken, on tick
// counts given (the counter's wrap among them).
#include <gtest/gtest.h>

#include "gui/scrollbarcontrol.h"

namespace ql::gui::test {
namespace {

TEST(ScrollBarPacingTest, ValuesWaitForTheNextFrameOnlyWhileHostDataWaits) {
  struct Step {
    int32_t max;
    bool hostDataWaiting;
    DWORD now;
    bool applied;
  };
  // Each table starts a fresh bar; a step changes the range, then asks for
  // a paced application at `now`.
  const struct {
    const char* name;
    DWORD start;
    Step steps[5];
  } cases[] = {
      {"the first application is at once, the next after a frame",
       1000,
       {{10, true, 1000, true}, {11, true, 1010, false}, {12, true, 1032, false}, {13, true, 1033, true},
        {14, true, 1034, false}}},
      {"the poll that takes the last of the data applies at once",
       1000,
       {{10, true, 1000, true}, {11, true, 1001, false}, {12, false, 1002, true}, {13, true, 1003, false},
        {14, false, 1004, true}}},
      {"across the counter's wrap",
       0xFFFFFFF0,
       {{10, true, 0xFFFFFFF0, true}, {11, true, 0xFFFFFFFF, false}, {12, true, 0x00000005, false},
        {13, true, 0x00000011, true}, {14, true, 0x00000012, false}}},
  };
  for (const auto& run : cases) {
    ScrollBarControl bar(ScrollBarControl::kVertical);
    for (const Step& step : run.steps) {
      bar.SetMax(step.max, false);
      ASSERT_TRUE(bar.Dirty()) << run.name;
      bar.SyncPaced(step.hostDataWaiting, step.now);
      EXPECT_EQ(!bar.Dirty(), step.applied) << run.name << " at " << step.now;
    }
  }
}

TEST(ScrollBarPacingTest, ValuesLeftWaitingAreAppliedByTheNextPacedCallOnceDue) {
  ScrollBarControl bar(ScrollBarControl::kVertical);
  bar.SetMax(10, false);
  bar.SyncPaced(true, 500);
  bar.SetMax(11, false);
  bar.SyncPaced(true, 510);
  ASSERT_TRUE(bar.Dirty());
  // Nothing more changed, but what waited is applied when the frame is up.
  bar.SyncPaced(true, 533);
  EXPECT_FALSE(bar.Dirty());
  EXPECT_EQ(bar.Max(), 11);
}

}  // namespace
}  // namespace ql::gui::test
