// The request-side sessions without a display: five windows at most, the
// current selection, requests refused without one, and every export
// taking null pointers without writing through them.
#include <gtest/gtest.h>

#include <cstdint>

#include "cvgraphlibrary.h"

namespace ql::gsc::test {
namespace {

// Distinct non-null handle values that stand for no real window: Window(2) is 0x7002. The tests
// use them only to tell sessions apart.
HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7000 + n)); }

class SessionsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests call the three pointers
  // without checking them again.
  void SetUp() override {
    ASSERT_TRUE(library_.Loaded()) << LastLoadErrorText();
    setSession_ = QL_GSC(library_, gscSetSession);
    closeSession_ = QL_GSC(library_, gscCloseSession);
    setColor_ = QL_GSC(library_, gscSetColor);
    ASSERT_TRUE(setSession_ && closeSession_ && setColor_);
  }
  void TearDown() override {
    // Numbers 0 to 7 include the 0 to 5 the tests use, so no window of theirs stays open for the
    // next test. Results are ignored, since closing a window that has no session answers non-zero.
    for (int n = 0; n < 8; ++n) closeSession_(Window(n));
  }

  CvgraphLibrary library_;
  // The types come from the library's own declarations, so these pointers follow a changed
  // signature without an edit here.
  decltype(&gscSetSession) setSession_ = nullptr;
  decltype(&gscCloseSession) closeSession_ = nullptr;
  decltype(&gscSetColor) setColor_ = nullptr;
};

TEST_F(SessionsTest, ASixthWindowIsRefusedAndLeavesNoSessionCurrent) {
  for (int n = 0; n < 5; ++n) EXPECT_EQ(setSession_(Window(n)), 0) << n;
  // Setting a colour serves as the probe for a current session throughout: 0 when there is one, -1
  // when there is none.
  EXPECT_EQ(setColor_(3), 0);
  EXPECT_EQ(setSession_(Window(5)), -1);
  // The refused window does not leave Window(4) selected: a failed selection also drops the
  // session that was current before it.
  EXPECT_EQ(setColor_(3), -1);
  // A window that has its entry is selected again.
  EXPECT_EQ(setSession_(Window(2)), 0);
  EXPECT_EQ(setColor_(3), 0);
  // A freed entry takes the next window.
  EXPECT_EQ(closeSession_(Window(0)), 0);
  // Window(2) is current when Window(0) is closed, so an entry is freed whether or not it is the
  // selected one, and the window refused above now fits.
  EXPECT_EQ(setSession_(Window(5)), 0);
  EXPECT_EQ(setSession_(nullptr), -1);
  EXPECT_EQ(setColor_(3), -1);
}

// The latest selection is the current one, here Window(1), while Window(0) keeps its entry in the
// background.
TEST_F(SessionsTest, ClosingTheCurrentSessionEndsItClosingAnotherKeepsIt) {
  ASSERT_EQ(setSession_(Window(0)), 0);
  ASSERT_EQ(setSession_(Window(1)), 0);
  EXPECT_EQ(closeSession_(Window(0)), 0);
  EXPECT_EQ(setColor_(1), 0);
  EXPECT_EQ(closeSession_(Window(1)), 0);
  EXPECT_EQ(setColor_(1), -1);
  // The entry went with the first close, so a second close of the same window fails, as does
  // closing null. Only non-zero is required, not a particular code.
  EXPECT_NE(closeSession_(Window(1)), 0);
  EXPECT_NE(closeSession_(nullptr), 0);
}

TEST_F(SessionsTest, EveryRequestFailsWithoutACurrentSession) {
  int value = 0;
  const int results[] = {
      QL_GSC(library_, gscMoveTo)(1, 1),
      QL_GSC(library_, gscDrawLine)(0, 0, 5, 5),
      QL_GSC(library_, gscGetCP)(&value, &value),
      QL_GSC(library_, gscSetGraphicsMode)(1),
      QL_GSC(library_, gscGetMouseClicks)(1, 0, &value, &value, &value),
      QL_GSC(library_, gscClearArea)(0, 0, 10, 10, 1),
      QL_GSC(library_, gscGetPixel)(0, 0),
  };
  for (int result : results) EXPECT_EQ(result, -1);
  // The getters above were handed this variable, so its 0 shows that a refused request leaves the
  // caller's outputs alone.
  EXPECT_EQ(value, 0);
}

// The block keeps what the latest request left: a getter without effect
// answers it.
TEST_F(SessionsTest, RequestsWithoutEffectSucceedAndGettersAnswerTheBlock) {
  ASSERT_EQ(setSession_(Window(0)), 0);
  EXPECT_EQ(QL_GSC(library_, gscSetViewPort)(1, 2, 3, 4), 0);
  int width = 0, height = 0;
  // The cell size answers 1 and 2, the first two arguments of the viewport request before it.
  EXPECT_EQ(QL_GSC(library_, gscGetTextCellSize)(&width, &height), 0);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(QL_GSC(library_, gscSetOp)(7), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetOp)(), 7);
  // The scale factor lands where the getter of the op reads, replacing the 7, and only its low
  // byte is kept: 0x1FF comes back as 0xFF.
  EXPECT_EQ(QL_GSC(library_, gscSetTextScaleFactor)(0x1FF), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetOp)(), 0xFF);
  // Starts with all bits set, so the 0 read afterwards must have been written by the call.
  uint32_t settings = 0xFFFFFFFF;
  EXPECT_EQ(QL_GSC(library_, gscGetSettings)(&settings), 0);
  EXPECT_EQ(settings, 0u);
  EXPECT_EQ(QL_GSC(library_, gscSmoothScroll)(0, 0, 10, 10, 1, 3), 0);
  EXPECT_EQ(QL_GSC(library_, gscFloodFill)(1, 1, 1), 0);
  EXPECT_EQ(QL_GSC(library_, gscOutText)(1, 1, 8, 8, "ab", 0), 0);
  EXPECT_EQ(QL_GSC(library_, gscRefreshDisplay)(), 0);
  EXPECT_EQ(QL_GSC(library_, gscSetGraphicsMode)(0), 0);
}

TEST_F(SessionsTest, ClearBlockWithTooFewRowsReturnsZero) {
  ASSERT_EQ(setSession_(Window(0)), 0);
  const auto clearBlock = QL_GSC(library_, gscClearBlock);
  EXPECT_EQ(clearBlock(0, 100, 10, 50, 90, 55, 8, 1), 0);
  EXPECT_EQ(clearBlock(0, 100, 10, 50, 90, 40, 8, 1), -1);  // bottom above top: -11 / 8
  EXPECT_EQ(clearBlock(0, 100, 10, 50, 90, 65, 8, 1), 0);   // two rows
}

TEST_F(SessionsTest, NullPointersWriteNothing) {
  // Without a current session the requests would answer -1 before their pointers mattered.
  ASSERT_EQ(setSession_(Window(0)), 0);
  EXPECT_EQ(QL_GSC(library_, gscDrawPoly)(nullptr, 4, 0), 0);
  const int points[] = {1, 1, 5, 5};
  EXPECT_EQ(QL_GSC(library_, gscDrawPoly)(points, 0, 2), 0);
  EXPECT_EQ(QL_GSC(library_, gscDrawPoly)(points, -3, 0), 0);
  EXPECT_EQ(QL_GSC(library_, gscSetFillPattern)(0, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetSettings)(nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetArcEnds)(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetCP)(nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetColors)(nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetTextCellSize)(nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscEmulateTextMode)(1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetMousePos)(nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscGetMouseClicks)(1, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscDrawText)(nullptr, nullptr, nullptr, 5, 0, 0, 8, 8, 0), 0);
  // The exception among these calls: it answers -1 although a session is current, so -1 from it
  // does not prove that the session is missing.
  EXPECT_EQ(QL_GSC(library_, gscDrawChar)(0, 0, 'A', 0, 0, 8, 8, 0, nullptr, nullptr), -1);
  EXPECT_EQ(QL_GSC(library_, gscGetBitMap)('A', 0, nullptr), 0);
  EXPECT_EQ(QL_GSC(library_, gscSetCursorType)(1, 1, 8, 8, nullptr), 0);
}

}  // namespace
}  // namespace ql::gsc::test
