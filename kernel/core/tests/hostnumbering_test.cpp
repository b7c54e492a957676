// Session numbers shared by the processes of the user.
#include "framework/kernelerrors.h"
#include "barekerneltest.h"
#include "testing/childprocess.h"

namespace ql::kernel::test {
namespace {

using KernelHostNumbering = BareKernelTest;

TEST_F(KernelHostNumbering, NumbersAreSystemWideAndStartAgainWhenNoSessionLives) {
  ASSERT_EQ(Initialise(), TE_OK);
  uint64_t session = 0;
  ASSERT_EQ(api.SessionCreate(&session), TE_OK);
  EXPECT_EQ(ReadSessionCounter(), 2) << "the first session of the user takes 1";
  {
    ql::testing::ChildProcess peer(QL_SESSION_NUMBER_PEER, {});
    ASSERT_TRUE(peer.Started());
    EXPECT_EQ(peer.ReadLine(), "number 2") << "another process takes the next number";

    // While the other process keeps its session, numbering goes on from
    // there even when this process has none left.
    ASSERT_EQ(api.SessionDestroy(session), TE_OK);
    ASSERT_EQ(api.QuillonFinalise(), TE_OK);
    ASSERT_EQ(Initialise(), TE_OK);
    ASSERT_EQ(api.SessionCreate(&session), TE_OK);
    EXPECT_EQ(ReadSessionCounter(), 4) << "took 3";
    ASSERT_EQ(api.SessionDestroy(session), TE_OK);
    ASSERT_EQ(api.QuillonFinalise(), TE_OK);
  }
  // No session anywhere: the counter starts again although it holds more.
  ASSERT_EQ(Initialise(), TE_OK);
  session = CreateSession();
  EXPECT_EQ(ReadSessionCounter(), 2) << "took 1 again";
}

}  // namespace
}  // namespace ql::kernel::test
