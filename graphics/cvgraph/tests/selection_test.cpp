// The right-button selection in select mode, as the window's messages
// bring it: the rectangle inverted on the window only, following the
// pointer, taken off again by the commands; a press outside the drawing
// area beeps.
#include <gtest/gtest.h>

#include <vector>

#include "drawingwindow.h"
#include "recordingsound.h"

namespace ql::gsc::test {
namespace {

class SelectionTest : public DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Resize(800, 480);
    ql::gui::InstallSoundBackend(&sound_);
  }
  void TearDown() override {
    ql::gui::InstallSoundBackend(nullptr);
    DrawingWindowTest::TearDown();
  }
  RecordingSound sound_;
#define GSC(name) QL_GSC(Library(), name)
};

TEST_F(SelectionTest, TheSelectionIsInvertedOnTheWindowAndTakenOffAgain) {
  ASSERT_EQ(GSC(gscClearArea)(0, 0, 100, 100, 12), 0);
  EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
  Send(WM_RBUTTONDOWN, 0, Point(10, 10));
  Send(WM_MOUSEMOVE, 0, Point(20, 20));
  EXPECT_EQ(WindowPixel(10, 10), 0x00FFFF);
  EXPECT_EQ(WindowPixel(20, 20), 0x00FFFF);
  EXPECT_EQ(WindowPixel(21, 21), kRed);
  Send(WM_MOUSEMOVE, 0, Point(30, 15));
  EXPECT_EQ(WindowPixel(20, 20), kRed);  // the earlier rectangle is back
  EXPECT_EQ(WindowPixel(30, 15), 0x00FFFF);
  Send(WM_RBUTTONUP, 0, Point(40, 40));
  EXPECT_EQ(WindowPixel(40, 40), 0x00FFFF);
  EXPECT_EQ(WindowPixel(30, 41), kRed);
  // The picture itself is not touched.
  EXPECT_EQ(BackingPixel(15, 15), kRed);
  // The pointer beyond the area is held at its edge.
  Send(WM_RBUTTONDOWN, 0, Point(90, 90));
  EXPECT_EQ(WindowPixel(40, 40), kRed);
  Send(WM_MOUSEMOVE, 0, Point(2000, 2000));
  EXPECT_EQ(WindowPixel(95, 95), 0x00FFFF);
  EXPECT_EQ(WindowPixel(799, 479), kWhite);
  Send(WM_RBUTTONUP, 0, Point(2000, 2000));
  EXPECT_EQ(Send(WM_COMMAND, kCommandEndSelectMode), 1);
  EXPECT_EQ(WindowPixel(95, 95), kRed);
  EXPECT_EQ(WindowPixel(799, 479), kBlack);
  EXPECT_TRUE(sound_.beeps.empty());
}

TEST_F(SelectionTest, APressOnTheAreasEdgeOrBeyondBeeps) {
  EXPECT_EQ(Send(WM_COMMAND, kCommandSelectMode), 1);
  Send(WM_RBUTTONDOWN, 0, Point(800, 10));
  Send(WM_RBUTTONDOWN, 0, Point(10, 480));
  EXPECT_EQ(sound_.beeps, std::vector<UINT>({0, 0}));
  Send(WM_MOUSEMOVE, 0, Point(30, 30));
  EXPECT_EQ(WindowPixel(20, 20), kBlack);  // nothing selected
  Send(WM_RBUTTONDOWN, 0, Point(799, 479));
  EXPECT_EQ(sound_.beeps.size(), 2u);
}

TEST_F(SelectionTest, LosingTheFocusInSelectModeTakesTheSelectionOff) {
  Send(WM_RBUTTONDOWN, 0, Point(10, 10));  // enters select mode
  Send(WM_MOUSEMOVE, 0, Point(20, 20));
  EXPECT_EQ(WindowPixel(15, 15), kWhite);
  Send(WM_KILLFOCUS);
  EXPECT_EQ(WindowPixel(15, 15), kBlack);
  // Out of select mode a lost focus is noted only; the next right press
  // enters select mode again.
  Send(WM_KILLFOCUS);
  Send(WM_SETFOCUS);
  Send(WM_RBUTTONDOWN, 0, Point(10, 10));
  Send(WM_MOUSEMOVE, 0, Point(12, 12));
  EXPECT_EQ(WindowPixel(11, 11), kWhite);
}

}  // namespace
}  // namespace ql::gsc::test
