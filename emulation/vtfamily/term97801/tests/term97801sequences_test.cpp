// The 97801's four sequence tables: every pattern reaches the control
// function of its handler, and the sequences the build discards leave no
// trace.
#include <gtest/gtest.h>

#include "sequencecheck.h"
#include "vtengine/vtsequences.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

TEST(Term97801Sequences, TheDispatchHasOneHundredSixteenHandlers) {
  const auto dispatch = Dispatch();
  ASSERT_EQ(dispatch.size(), 116u);
  for (size_t k = 0; k < dispatch.size(); ++k) {
    EXPECT_EQ(dispatch[k].handler, k);
    EXPECT_NE(dispatch[k].function, nullptr) << k;
  }
  // The engine's VT52 and printer handlers, fourteen places on.
  EXPECT_EQ(dispatch[kVt52Bell + 14].function, StandardDispatch()[kVt52Bell].function);
  EXPECT_EQ(dispatch[kStripIgnored + 14].function, &IgnoreSequence);
  for (size_t k : {48u, 50u, 51u, 58u, 71u, 85u, 115u}) EXPECT_EQ(dispatch[k].function, &IgnoreSequence) << k;
}

TEST(Term97801Sequences, EveryPatternReachesTheFunctionOfItsHandler) {
  ASSERT_EQ(SequenceTables().size(), 4u);
  EXPECT_GT(ql::vt::testing::ExpectEveryPatternReachesItsFunction(Descriptor()), 320);
}

TEST(Term97801Sequences, DiscardedSequencesAreConsumedWithoutEffect) {
  EXPECT_GT(ql::vt::testing::ExpectDiscardedSequencesLeaveNoTrace(Descriptor()), 50);
}

}  // namespace
}  // namespace ql::vt::term97801::test
