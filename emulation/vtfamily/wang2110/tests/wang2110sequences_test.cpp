// The 2110's four sequence tables: the dispatch with its renumbering, every
// pattern reaching the control function of its handler, the sequences it
// discards leaving no trace, and the engine's sequences it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencecheck.h"
#include "vtengine/vtex.h"
#include "vtengine/vtsequences.h"
#include "vtharness.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110::test {
namespace {

using ql::vt::test::VtHarness;

// Checks the sequence tables from both ends: the dispatch array entry by entry, then the patterns
// by feeding them to a terminal. Handler numbers are indexes into the array, so an entry inserted
// or moved shifts the numbers these tests spell out. The last test records dispatched handlers
// through a session hook and expects none.
TEST(Wang2110Sequences, TheDispatchHasOneHundredFiveHandlers) {
  const auto dispatch = Dispatch();
  ASSERT_EQ(dispatch.size(), 105u);
  for (size_t k = 0; k < dispatch.size(); ++k) {
    EXPECT_EQ(dispatch[k].handler, k);
    EXPECT_NE(dispatch[k].function, nullptr) << k;
  }
  // These handlers share the function that does nothing.
  for (size_t k : {50u, 52u, 59u, 65u, 73u, 74u, 104u}) EXPECT_EQ(dispatch[k].function, &IgnoreSequence) << k;
  const auto engine = StandardDispatch();
  // The engine's functions under their new numbers.
  const struct {
    // Index into the engine's own dispatch; the other member is the index here, and both must hold
    // the same function.
    uint16_t engine;
    uint16_t here;
  } moved[] = {{kDeleteLine, 24},        {kFullScrollingRegion, 55}, {kPrimaryAttributes, 63},
               {kDeviceStatusReport, 67}, {kSaveCursor, 68},          {kHardReset, 70},
               {kSoftReset, 71},          {kScreenAlignment, 72},     {kVt52Bell, 75}};
  for (const auto& m : moved) EXPECT_EQ(dispatch[m.here].function, engine[m.engine].function) << m.here;
  EXPECT_EQ(dispatch[kFormFeed].function, Control<&VTEx::OnFormFeed>);
  EXPECT_EQ(dispatch[49].function, Control<&VTEx::OnSetAnsiModes>);
  EXPECT_EQ(dispatch[51].function, Control<&VTEx::OnResetAnsiModes>);
  EXPECT_EQ(dispatch[64].function, engine[kSecondaryAttributes].function);
}

TEST(Wang2110Sequences, EveryPatternReachesTheFunctionOfItsHandler) {
  ASSERT_EQ(SequenceTables().size(), 4u);
  // The helper returns how many patterns it checked; the lower bound stops an almost empty run
  // from passing.
  EXPECT_GT(ql::vt::test::ExpectEveryPatternReachesItsFunction(Descriptor()), 300);
}

TEST(Wang2110Sequences, DiscardedSequencesAreConsumedWithoutEffect) {
  EXPECT_GT(ql::vt::test::ExpectDiscardedSequencesLeaveNoTrace(Descriptor()), 50);
}

// Global because the hook receives no context argument.
std::vector<uint16_t> g_dispatched;

void RecordDispatch(EmulSession&, uint16_t handler) { g_dispatched.push_back(handler); }

TEST(Wang2110Sequences, SequencesTheBuildDoesNotKnow) {
  for (const std::string bytes : {"\x1b[1$}", "\x1b[2$~", "\x1b[&u", "\x1b[!p", "\x1b[>05c"}) {
    VtHarness vt(Descriptor());
    vt.Session().SetBeforeDispatchHook(&RecordDispatch);
    // Emptied for each sequence, so a failure names the right one.
    g_dispatched.clear();
    vt.Feed(bytes);
    vt.Session().SetBeforeDispatchHook(nullptr);
    // Leaves out the leading ESC to keep the message printable.
    EXPECT_TRUE(g_dispatched.empty()) << bytes.substr(1);
  }
}

}  // namespace
}  // namespace ql::vt::wang2110::test
