// A closed session stays a live object for its grace time and is deleted
// by the first CmOpen after it, measured by the module's tick count (here a
// clock the test moves, across the wrap of the 32-bit counter too).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "commsbase/cmexports.h"
#include "commsbase/commsmodule.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"

namespace ql::comms::test {
namespace {

DWORD g_now = 0;

DWORD TestTicks() { return g_now; }

class CommsClosedSessionsTest : public CommsTest {
 protected:
  void SetUp() override {
    CommsTest::SetUp();
    ql::LoadedCommsModule()->SetTickSource(&TestTicks);
  }

  // Closes the fixture's session at the tick count given.
  void CloseAt(DWORD now) {
    g_now = now;
    ASSERT_EQ(CmClose(handle_), TE_OK);
  }

  // Opens and closes another session at the tick count given: the open
  // deletes what is due.
  void OpenAt(DWORD now) {
    g_now = now;
    CmClose(OpenSession());
  }
};

struct GraceCase {
  const char* name;
  DWORD closedAt;
};

void PrintTo(const GraceCase& entry, std::ostream* out) { *out << entry.name; }

class CommsClosedSessionGraceTest : public CommsClosedSessionsTest, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(CommsClosedSessionGraceTest, DeletedByTheFirstOpenAfter2000Ms) {
  const DWORD closedAt = GetParam().closedAt;
  const int live = ScriptedSession::Live();
  CloseAt(closedAt);
  EXPECT_EQ(ScriptedSession::Live(), live);
  EXPECT_EQ(CmReadBlock(handle_, nullptr, 0, nullptr), TE_INVALID_HANDLE);

  OpenAt(closedAt + 1999);
  EXPECT_EQ(ScriptedSession::Live(), live + 1) << "the closed session and the one just closed";

  OpenAt(closedAt + 2000);
  EXPECT_EQ(ScriptedSession::Live(), live + 1) << "the first closed session went, the next one came";
  EXPECT_EQ(ql::LoadedCommsModule()->ClosedSessionCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Clock, CommsClosedSessionGraceTest,
                         ::testing::Values(GraceCase{"Plain", 1000}, GraceCase{"AcrossTheWrap", 0xFFFFFC00u}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommsClosedSessionsTest, TheLastFinaliseDeletesClosedSessionsAtOnce) {
  const int live = ScriptedSession::Live();
  CloseAt(5000);
  CmFinalise();
  EXPECT_EQ(ScriptedSession::Live(), live - 1);
  CmInitialise();
}

}  // namespace
}  // namespace ql::comms::test
