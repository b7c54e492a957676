// The engine's lifecycle: start, the hard reset's state, and the settings
// hand-over of a configuration load.
#include <gtest/gtest.h>

#include "vtharness.h"

namespace ql::vt::testing {
namespace {

TEST(VtLifecycle, StartLeavesTheHardResetState) {
  VtHarness vt;
  const VTEx& engine = vt.Engine();
  EXPECT_EQ(vt.Rows(), 24);
  EXPECT_EQ(vt.Columns(), 80);
  EXPECT_EQ(engine.OperatingMode, 52);
  EXPECT_EQ(engine.ControlBits, 7);
  EXPECT_FALSE(engine.Autowrapping());
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 0));
  vt.Feed("Hello");
  EXPECT_EQ(vt.Line(0), "Hello");
  EXPECT_EQ(vt.Cursor(), std::make_pair(0, 5));
}

}  // namespace
}  // namespace ql::vt::testing
