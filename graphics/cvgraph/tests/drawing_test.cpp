// Drawing requests on a real window under Xvfb: the unit model, the fit of
// the drawing area, lines solid and styled, shapes, pixels, areas, text,
// and the backing bitmap that keeps the picture while the window is
// minimised or cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingwindow.h"
#include "platformgui/drawcounts.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gsc::test {
namespace {

class DrawingTest : public DrawingWindowTest {
 protected:
  void SetUp() override {
    DrawingWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Resize(800, 480);
  }
  // Count of the pixels of the colour in the backing bitmap's rectangle
  // (units of an 800 x 480 area are pixels).
  int CountIn(uint32_t colour, int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += BackingPixel(x, y) == colour;
    return count;
  }
#define GSC(name) QL_GSC(Library(), name)
};

TEST_F(DrawingTest, UnitsPassUnchangedAt800By480AndScaleOtherwise) {
  ASSERT_EQ(GSC(gscSetColor)(12), 0);
  ASSERT_EQ(GSC(gscClearArea)(0, 0, 0, 0, 12), 0);  // an empty area carries the colour
  ASSERT_EQ(GSC(gscSetPixel)(100, 100, 0), 0);
  EXPECT_EQ(BackingPixel(100, 100), kRed);
  EXPECT_EQ(WindowPixel(100, 100), kRed);

  // The pixel takes the colour of the latest request that carried one.
  GSC(gscClearDisplay)(15);
  ASSERT_EQ(GSC(gscSetPixel)(200, 100, 12), 0);
  EXPECT_EQ(BackingPixel(200, 100), kWhite);
  GSC(gscClearDisplay)(0);
  Resize(400, 240);
  ASSERT_EQ(GSC(gscClearArea)(0, 0, 0, 0, 12), 0);
  ASSERT_EQ(GSC(gscSetPixel)(100, 100, 0), 0);
  EXPECT_EQ(WindowPixel(50, 50), kRed);
  EXPECT_EQ(WindowPixel(100, 100), kBlack);
  EXPECT_EQ(BackingPixel(100, 100), kRed);
}

TEST_F(DrawingTest, TheDrawingAreaIsTheLargest5By3FitOfTheClientArea) {
  const struct {
    int clientWidth, clientHeight;
    int width, height;
  } cases[] = {
      {1000, 480, 800, 480},
      {800, 1000, 800, 480},
      {500, 300, 500, 300},
      {803, 482, 800, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clientWidth << " x " << c.clientHeight);
    Resize(c.clientWidth, c.clientHeight);
    GSC(gscClearDisplay)(15);
    // The clear fills the area and nothing beyond it.
    EXPECT_EQ(WindowPixel(c.width - 1, c.height - 1), kWhite);
    if (c.clientWidth > c.width) {
      EXPECT_NE(WindowPixel(c.width, 0), kWhite);
    }
    if (c.clientHeight > c.height) {
      EXPECT_NE(WindowPixel(0, c.height), kWhite);
    }
    GSC(gscClearDisplay)(0);
  }
}

TEST_F(DrawingTest, LinesAreSolidInTheSessionsPenOrFollowTheStyleFromBit15) {
  // Before the first colour the stock white pen draws.
  ASSERT_EQ(GSC(gscDrawLine)(10, 5, 20, 5), 0);
  EXPECT_EQ(CountIn(kWhite, 0, 0, 40, 10), 10);
  ASSERT_EQ(GSC(gscSetColor)(9), 0);
  ASSERT_EQ(GSC(gscSetLineStyle)(0xF0F0, 0), 0);
  ASSERT_EQ(GSC(gscDrawLine)(0, 20, 32, 20), 0);
  std::vector<bool> drawn;
  for (int x = 0; x < 33; ++x) drawn.push_back(BackingPixel(x, 20) == kBlue);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(drawn[x], (x / 4) % 2 == 0) << "x " << x;
  EXPECT_FALSE(drawn[32]);  // the end point is not drawn
  EXPECT_EQ(WindowPixel(0, 20), kBlue);
  EXPECT_EQ(WindowPixel(4, 20), kBlack);

  // A styled polyline keeps its step across the segments: 6 + 6 pixels of
  // 0xF0F0 are on, off, on.
  const int points[] = {0, 40, 6, 40, 12, 40};
  ASSERT_EQ(GSC(gscDrawPoly)(points, 3, 0), 0);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(BackingPixel(x, 40) == kBlue, (x / 4) % 2 == 0) << "x " << x;

  // Solid again: the pen, from the current position, which moves.
  ASSERT_EQ(GSC(gscSetLineStyle)(-1, 0), 0);
  ASSERT_EQ(GSC(gscMoveTo)(50, 60), 0);
  ASSERT_EQ(GSC(gscLineRel)(10, 0), 0);
  ASSERT_EQ(GSC(gscLineTo)(60, 70), 0);
  EXPECT_EQ(CountIn(kBlue, 45, 55, 70, 75), 20);
  int x = 0, y = 0;
  ASSERT_EQ(GSC(gscGetCP)(&x, &y), 0);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 70);
}

TEST_F(DrawingTest, ShapesAreOutlines) {
  ASSERT_EQ(GSC(gscSetColor)(12), 0);
  ASSERT_EQ(GSC(gscDrawRect)(10, 10, 30, 20, 1), 0);
  EXPECT_EQ(BackingPixel(10, 10), kRed);
  EXPECT_EQ(BackingPixel(29, 19), kRed);
  EXPECT_EQ(BackingPixel(20, 15), kBlack);  // not filled
  EXPECT_EQ(CountIn(kRed, 0, 0, 50, 40), 2 * 20 + 2 * 8);

  ASSERT_EQ(GSC(gscDrawEllipse)(100, 100, 20, 10, 1), 0);
  EXPECT_GT(CountIn(kRed, 80, 95, 82, 106), 0);    // the left end
  EXPECT_GT(CountIn(kRed, 118, 95, 120, 106), 0);  // the right end
  EXPECT_GT(CountIn(kRed, 95, 90, 106, 92), 0);    // the top
  EXPECT_EQ(CountIn(kRed, 85, 95, 115, 105), 0);   // the inside
  EXPECT_EQ(CountIn(kRed, 60, 70, 140, 89) + CountIn(kRed, 60, 111, 140, 130), 0);

  ASSERT_EQ(GSC(gscSetColor)(15), 0);
  ASSERT_EQ(GSC(gscDrawArcC)(300, 200, 50, 0, 90), 0);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(GSC(gscGetArcEnds)(&x1, &y1, &x2, &y2), 0);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({350, 200, 300, 150}));
  EXPECT_GT(CountIn(kWhite, 347, 197, 351, 203), 0);
  EXPECT_GT(CountIn(kWhite, 297, 149, 303, 153), 0);
  // The quarter from 0 to 90 degrees only: right and up of the centre.
  EXPECT_EQ(CountIn(kWhite, 240, 140, 298, 260), 0);
  EXPECT_EQ(CountIn(kWhite, 240, 203, 360, 260), 0);
  EXPECT_GT(CountIn(kWhite, 330, 160, 345, 175), 0);
}

TEST_F(DrawingTest, APatternPolygonHasTheSetBitsInTheForegroundAndTheClearInTheBackground) {
  ASSERT_EQ(GSC(gscSetColor)(12), 0);
  ASSERT_EQ(GSC(gscSetBkColor)(9), 0);
  // Vertical stripes, two pixels on and two off; the high bytes unused.
  const uint16_t pattern[8] = {0xFFCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC};
  ASSERT_EQ(GSC(gscSetFillPattern)(0, pattern), 0);
  const int square[] = {16, 16, 48, 16, 48, 48, 16, 48};
  ASSERT_EQ(GSC(gscDrawPoly)(square, 4, 2), 0);
  for (int x = 20; x < 28; ++x) {
    const uint32_t expected = (x % 4) < 2 ? kRed : kBlue;
    EXPECT_EQ(BackingPixel(x, 30), expected) << "x " << x;
    EXPECT_EQ(WindowPixel(x, 30), expected) << "x " << x;
  }
  EXPECT_EQ(BackingPixel(10, 30), kBlack);
  // Without mode 2 the points are an open polyline in the pen.
  GSC(gscClearDisplay)(0);
  ASSERT_EQ(GSC(gscDrawPoly)(square, 4, 0), 0);
  EXPECT_EQ(BackingPixel(30, 16), kRed);
  EXPECT_EQ(BackingPixel(30, 30), kBlack);
  EXPECT_EQ(BackingPixel(16, 30), kBlack);  // not closed
  // The caller's points stay in units.
  EXPECT_EQ(square[2], 48);
}

TEST_F(DrawingTest, EveryPrimitiveOnOneScreenKeptAsAScreenshot) {
  GSC(gscClearDisplay)(1);
  GSC(gscSetColor)(14);
  GSC(gscDrawRect)(20, 20, 180, 120, 0);
  GSC(gscDrawSquare)(200, 20, 100, 0);
  GSC(gscSetColor)(10);
  GSC(gscDrawEllipse)(400, 70, 80, 50, 0);
  GSC(gscDrawCircle)(580, 70, 50, 0);
  GSC(gscSetColor)(12);
  GSC(gscDrawArcC)(720, 70, 50, 30, 240);
  GSC(gscSetColor)(15);
  GSC(gscSetLineStyle)(0xF0F0, 0);
  GSC(gscDrawLine)(20, 160, 780, 160);
  GSC(gscSetLineStyle)(-1, 0);
  GSC(gscMoveTo)(20, 180);
  for (int step = 1; step <= 10; ++step) GSC(gscLineTo)(20 + step * 40, step % 2 ? 220 : 180);
  const uint16_t pattern[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  GSC(gscSetBkColor)(4);
  GSC(gscSetColor)(11);
  GSC(gscSetFillPattern)(0, pattern);
  const int triangle[] = {480, 260, 620, 260, 550, 180};
  GSC(gscDrawPoly)(triangle, 3, 2);
  GSC(gscClearBlock)(20, 300, 120, 240, 200, 299, 20, 13);
  for (int x = 0; x < 64; ++x) GSC(gscSetPixel)(650 + x, 200 + (x * x) / 64, 0);
  GSC(gscSetColor)(15);
  GSC(gscSetBkColor)(1);
  int x = 20, y = 320;
  GSC(gscDrawText)(&x, &y, "cvgraph: text ", 14, 0, 0, 2, 3, 0);
  GSC(gscDrawText)(&x, &y, "inverse", 7, 0, 0, 2, 3, 1);
  int advance = 0, height = 0;
  GSC(gscDrawChar)(20, 380, 'Q', 1, 0, 3, 4, 0, &advance, &height);
  EXPECT_GT(advance, 0);
  EXPECT_EQ(WindowPixel(20, 20), 0xFFFF00);
  EXPECT_EQ(BackingPixel(20, 20), 0xFFFF00);
  const std::string path = ql::testing::FailureArtifactPath("cvgraph-primitives.png");
  EXPECT_TRUE(ql::testing::SaveScreenshot(path)) << path;
}

TEST_F(DrawingTest, PaletteIndexesOutsideTheTableAreBlack) {
  GSC(gscClearDisplay)(15);
  for (int index : {16, -1}) {
    SCOPED_TRACE(index);
    ASSERT_EQ(GSC(gscSetColor)(index), 0);
    ASSERT_EQ(GSC(gscDrawLine)(0, 5, 10, 5), 0);
    EXPECT_EQ(BackingPixel(3, 5), kBlack);
    GSC(gscClearDisplay)(15);
  }
}

TEST_F(DrawingTest, ClearAreaAndClearBlock) {
  ASSERT_EQ(GSC(gscClearArea)(10, 10, 5, 3, 0x10C), 0);  // index AND 0xFF
  EXPECT_EQ(CountIn(kRed, 0, 0, 30, 30), 15);
  EXPECT_EQ(BackingPixel(14, 12), kRed);
  EXPECT_EQ(BackingPixel(15, 12), kBlack);
  GSC(gscClearDisplay)(0);
  // Three rows of 10 from x 100 to 200: the first from 150, the middle
  // whole, the last to 160.
  ASSERT_EQ(GSC(gscClearBlock)(100, 100, 150, 50, 160, 79, 10, 15), 0);
  EXPECT_EQ(CountIn(kWhite, 90, 45, 210, 85), 50 * 10 + 100 * 10 + 61 * 10);
  EXPECT_EQ(BackingPixel(149, 55), kBlack);
  EXPECT_EQ(BackingPixel(160, 75), kWhite);
  EXPECT_EQ(BackingPixel(161, 75), kBlack);
  // Too few rows: nothing cleared.
  GSC(gscClearDisplay)(0);
  EXPECT_EQ(GSC(gscClearBlock)(100, 100, 150, 50, 160, 55, 10, 15), 0);
  EXPECT_EQ(CountIn(kWhite, 90, 45, 210, 85), 0);
}

TEST_F(DrawingTest, OpaqueTextInTheColoursOrInverseAndItsAdvance) {
  ASSERT_EQ(GSC(gscSetColor)(15), 0);
  ASSERT_EQ(GSC(gscSetBkColor)(9), 0);
  int x = 20, y = 20;
  ASSERT_EQ(GSC(gscDrawText)(&x, &y, "MMMM", 4, 0, 0, 2, 2, 0), 0);
  EXPECT_GT(x, 20);
  EXPECT_EQ(y, 20);
  const int advance = x - 20;
  EXPECT_GT(CountIn(kWhite, 20, 20, x, 36), 0);
  EXPECT_GT(CountIn(kBlue, 20, 20, x, 36), 0);
  // The same font again: the same advance.
  int x2 = 20, y2 = 100;
  ASSERT_EQ(GSC(gscDrawText)(&x2, &y2, "MMMM", 4, 0, 0, 2, 2, 1), 0);
  EXPECT_EQ(x2 - 20, advance);
  // Inverse: the background colour is the ink, the foreground the cell.
  const int ink = CountIn(kBlue, 20, 100, x2, 116);
  const int cell = CountIn(kWhite, 20, 100, x2, 116);
  EXPECT_GT(ink, 0);
  EXPECT_GT(cell, ink);
  int charAdvance = 0, height = 0;
  ASSERT_EQ(GSC(gscDrawChar)(300, 20, 'M', 0, 0, 2, 2, 0, &charAdvance, &height), 0);
  EXPECT_EQ(charAdvance * 4, advance);
  EXPECT_EQ(height, 16);
}

// The text font is made again only when its cell, angle or slant changes.
TEST_F(DrawingTest, TheTextFontIsMadeOncePerChange) {
  const struct {
    int italic, angle, cellWidth, cellHeight;
    uint64_t made;
  } cases[] = {
      {0, 0, 2, 3, 1}, {0, 0, 2, 3, 0}, {0, 0, 2, 3, 0}, {1, 0, 2, 3, 1},
      {1, 90, 2, 3, 1}, {1, 90, 3, 3, 1}, {1, 90, 3, 4, 1}, {1, 90, 3, 4, 0},
  };
  for (const auto& c : cases) {
    const uint64_t before = ql::gui::FontsMadeCount();
    int x = 20, y = 20;
    ASSERT_EQ(GSC(gscDrawText)(&x, &y, "ab", 2, c.italic, c.angle, c.cellWidth, c.cellHeight, 0), 0);
    EXPECT_EQ(ql::gui::FontsMadeCount() - before, c.made)
        << c.italic << " " << c.angle << " " << c.cellWidth << " x " << c.cellHeight;
  }
  // A character in the same font makes none.
  const uint64_t before = ql::gui::FontsMadeCount();
  int advance = 0, height = 0;
  ASSERT_EQ(GSC(gscDrawChar)(40, 40, 'Q', 1, 90, 3, 4, 0, &advance, &height), 0);
  EXPECT_EQ(ql::gui::FontsMadeCount(), before);
}

TEST_F(DrawingTest, AMinimisedWindowIsLeftAloneWhileTheBackingBitmapReceives) {
  GSC(gscClearDisplay)(0);
  Resize(0, 0, SIZE_MINIMIZED);
  ASSERT_EQ(GSC(gscSetColor)(12), 0);
  ASSERT_EQ(GSC(gscDrawRect)(10, 10, 30, 30, 0), 0);
  EXPECT_EQ(BackingPixel(10, 10), kRed);
  EXPECT_EQ(WindowPixel(10, 10), kBlack);
  Resize(800, 480);
  Send(WM_COMMAND, kCommandRefresh);
  EXPECT_EQ(WindowPixel(10, 10), kRed);
}

TEST_F(DrawingTest, ClearingTheWindowKeepsThePictureForTheRepaint) {
  ASSERT_EQ(GSC(gscSetColor)(12), 0);
  ASSERT_EQ(GSC(gscDrawRect)(10, 10, 30, 30, 0), 0);
  EXPECT_EQ(Send(WM_COMMAND, kCommandClearWindow), 1);
  EXPECT_EQ(WindowPixel(10, 10), kBlack);
  EXPECT_EQ(BackingPixel(10, 10), kRed);
  InvalidateRect(Handle(), nullptr, FALSE);
  EXPECT_TRUE(ql::testing::RunUntil([&] { return WindowPixel(10, 10) == kRed; }));
  // Outside the drawing area the paint fills with the owner's brush.
  EXPECT_TRUE(ql::testing::RunUntil([&] { return WindowPixel(810, 10) == 0x404040; }));
  EXPECT_EQ(Send(WM_COMMAND, 9999), 0);
}

}  // namespace
}  // namespace ql::gsc::test
