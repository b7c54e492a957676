// The four sequence tables: every pattern reaches the control function of
// its handler in both introducer forms, and the sequences the engine
// recognises only to discard them leave no trace.
#include "vtengine/vtsequences.h"

#include <gtest/gtest.h>

#include "sequencecheck.h"
#include "vtharness.h"

namespace ql::vt::testing {
namespace {

TEST(VtSequenceTables, EveryPatternReachesTheFunctionOfItsHandler) {
  VtHarness vt;
  ASSERT_EQ(vt.Session().Module().Tables().Dispatch().size(), size_t{kHandlerCount});
  ASSERT_EQ(StandardSequenceTables().size(), 4u);
  EXPECT_GT(ExpectEveryPatternReachesItsFunction(VtModuleDescriptor<kTestProfile>()), 300);
}

TEST(VtSequenceTables, IgnoredSequencesAreConsumedWithoutEffect) {
  EXPECT_GT(ExpectDiscardedSequencesLeaveNoTrace(VtModuleDescriptor<kTestProfile>()), 50);
}

// A wrap pending at the end of a line survives an ignored sequence.
TEST(VtSequenceTables, IgnoredSequenceKeepsAPendingWrap) {
  VtHarness vt;
  vt.Feed("\x1b[?7h" + std::string(80, 'x') +
          "\x1b]0;title\x07"
          "y");
  EXPECT_EQ(vt.Line(1), "y");
}

}  // namespace
}  // namespace ql::vt::testing
