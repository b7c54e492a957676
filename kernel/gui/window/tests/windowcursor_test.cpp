// The text cursor of a live termvt session: hidden without the focus and
// back with it, steady while blinking text blinks, its shapes' rectangles,
// the second pass in the cursor's colours, and nothing drawn while the view
// shows the history.
#include <wx/frame.h>

#include <string>

#include "painttesting.h"
#include "platform/guiwindows.h"
#include "platformgui/drawcounts.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

class CursorFocusTest : public PaintTest {};

TEST_F(CursorFocusTest, TheCursorIsHiddenWithoutTheFocusAndBackWithIt) {
  ASSERT_TRUE(Send("READY", 0, u"READY"));
  ASSERT_TRUE(Focus());
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 5) == kWhite; }));
  wxWindow* other = new wxWindow(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(5, 5));
  other->SetFocus();
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 5) == kBlack; }));
  ASSERT_TRUE(Focus());
  EXPECT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 5) == kWhite; }));
}

class CursorTest : public PaintTest {
 protected:
  std::string DisplaySettings() const override { return "CursorOnlyOnFocus=0\n" + More(); }
  virtual std::string More() const { return {}; }
};

TEST_F(CursorTest, WithoutCursorBlinkTheCursorStaysWhileBlinkingTextBlinks) {
  ASSERT_TRUE(Send("\x1b[5mBLINK\x1b[0m", 0, u"BLINK"));
  for (int cycle = 0; cycle < 2; ++cycle) {
    wxImage surface;
    ASSERT_TRUE(RunUntil([&] {
      surface = Surface();
      return InkInCells(surface, 0, 0, kBlack, 5) == 0;
    }));
    EXPECT_EQ(CellPixel(surface, 0, 5), kWhite) << cycle;
    ASSERT_TRUE(RunUntil([&] {
      surface = Surface();
      return InkInCells(surface, 0, 0, kBlack, 5) > 0;
    }));
    EXPECT_EQ(CellPixel(surface, 0, 5), kWhite) << cycle;
  }
}

class LineCursorTest : public CursorTest {
 protected:
  std::string More() const override { return "CursorStyle=3\n"; }
};

TEST_F(LineCursorTest, OnACellOfOneColourTheCursorIsItsComplementInsideTheCursorOnly) {
  // Black on black, the horizontal-line cursor on the X.
  ASSERT_TRUE(Send("\x1b[30;40mX\x1b[0m\x1b[D", 0, u"X"));
  const int border = GetSystemMetrics(SM_CYBORDER);
  const int top = kCellHeight - 2 * border - 1;
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 0, 0, top) == kWhite; }));
  const wxImage surface = Surface();
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx)
      EXPECT_EQ(CellPixel(surface, 0, 0, dx, dy), dy >= top && dy < top + 2 * border ? kWhite : kBlack)
          << dx << "," << dy;
}

class CursorColoursTest : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    if (HasFatalFailure()) return;
    // The scheme's own cursor colours: colour numbers 4 (bright red) on 2
    // (bright green).
    UseScheme(u"Cursors", {{"CursorColr", "1 4 2"}});
  }
};

TEST_F(CursorColoursTest, TheSchemesCursorColoursPaintTheCursorCell) {
  ASSERT_TRUE(Send("x", 0, u"x"));
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 1) == PalettePixel(10); }));
}

// The shape codes 1 to 4 and the rows and columns of the cell they cover:
// {x, y, width, height} by the layout's formulas.
struct ShapeCase {
  int shape;
  const char* select;
};

class CursorShapeTest : public PaintTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  std::string DisplaySettings() const override {
    return "CursorOnlyOnFocus=0\nCursorStyle=" + std::to_string(GetParam().shape) + "\n";
  }
};

TEST_P(CursorShapeTest, TheCursorCoversItsShapesRectangle) {
  const int xBorder = GetSystemMetrics(SM_CXBORDER);
  const int yBorder = GetSystemMetrics(SM_CYBORDER);
  RECT shape{};
  switch (GetParam().shape) {
    case 1:
      shape = RECT{0, 0, kCellWidth, kCellHeight};
      break;
    case 3:
      shape = RECT{0, kCellHeight - 2 * yBorder - 1, kCellWidth, kCellHeight - 1};
      break;
    case 4:
      shape = RECT{0, 0, 3 * xBorder, kCellHeight};
      break;
    default:
      shape = RECT{0, kCellHeight / 2 - 1, kCellWidth, kCellHeight / 2 - 1 + kCellHeight - kCellHeight / 2};
      break;
  }
  // The cursor on the empty screen's first cell: the blank in swapped
  // colours inside the shape.
  ASSERT_TRUE(RunUntil([&] { return CellPixel(Surface(), 0, 0, shape.left, shape.top) == kWhite; }));
  const wxImage surface = Surface();
  for (int dy = 0; dy < kCellHeight; ++dy)
    for (int dx = 0; dx < kCellWidth; ++dx) {
      const bool inside = dx >= shape.left && dx < shape.right && dy >= shape.top && dy < shape.bottom;
      EXPECT_EQ(CellPixel(surface, 0, 0, dx, dy), inside ? kWhite : kBlack) << dx << "," << dy;
    }
  // Shapes 2 and 3 leave the bottom pixel row.
  if (GetParam().shape == 2 || GetParam().shape == 3) {
    EXPECT_EQ(CellPixel(surface, 0, 0, 0, kCellHeight - 1), kBlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorShapeTest,
                         ::testing::Values(ShapeCase{1, "full block"}, ShapeCase{2, "small block"},
                                           ShapeCase{3, "horizontal line"}, ShapeCase{4, "vertical line"}));

class HistoryCursorTest : public CursorTest {
 protected:
  std::string More() const override { return "History=1\nHistorySize=64\n"; }
  // The block cursor's corner on row 10, column 1.
  bool CursorShown() const { return CellPixel(Surface(), 10, 1, 0, 0) == kWhite; }
};

TEST_F(HistoryCursorTest, WhileTheViewShowsHistoryCursorChangesDrawNothing) {
  std::string lines;
  for (int line = 0; line < 30; ++line) lines += "L" + std::to_string(line) + "\r\n";
  // The cursor on row 10, in view while the history is.
  ASSERT_TRUE(Send(lines + "\x1b[11;1HC", 10, u"C"));
  ASSERT_TRUE(RunUntil([&] { return CursorShown(); }));
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, -3, 0), 0);
  PaintPending();
  // Hiding and showing it draw nothing.
  uint64_t before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Send("\x1b[?25l\x1b[?25h", 10, u"C"));
  PaintPending();
  EXPECT_EQ(ql::gui::ExtTextOutCount(), before);
  // Back on the screen the same change is drawn.
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 1, 0, 0), 0);
  ASSERT_TRUE(RunUntil([&] { return CursorShown(); }));
  PaintPending();
  before = ql::gui::ExtTextOutCount();
  ASSERT_TRUE(Send("\x1b[?25l", 10, u"C"));
  ASSERT_TRUE(RunUntil([&] { return !CursorShown(); }));
  EXPECT_GT(ql::gui::ExtTextOutCount(), before);
}

}  // namespace
}  // namespace ql::gui::test
