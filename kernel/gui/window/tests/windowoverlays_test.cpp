// The grid and the cross-hair over a live 24 by 80 screen, read from the
// window's surface pixel by pixel: the grid's start lines from the
// session's file, the cross-hair on the cursor's left pixel column and
// bottom pixel row for line widths 1 and 3, its move with the cursor, a
// repaint of the whole window for any of its settings, and no cross-hair
// while the history is in view.
#include <cstdio>
#include <string>

#include "framework/propertydef.h"

#include "painttesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::PixelAt;
using ql::testing::RunUntil;

constexpr char kHideCursor[] = "\x1b[?25l";
// Red, green and blue as COLORREF values.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

// A colour as the configuration file keeps it: six hexadecimal digits.
std::string Hex(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(colour));
  return text;
}

class OverlayPaintTest : public PaintTest {
 protected:
  std::string SessionFile() const override { return PaintTest::SessionFile() + Overlays(); }
  std::string DisplaySettings() const override { return "History=1\nHistorySize=64\n"; }
  virtual std::string Overlays() const { return {}; }
  // The window pixel at (dx, dy) from the screen image's top-left corner.
  std::u16string Get(const char16_t* name) const {
    char16_t text[64] = {};
    uint64_t size = sizeof text;
    EXPECT_EQ(Kernel().PropGetValueW(Session(), name, kPropWideText, text, &size), 0);
    return text;
  }
  uint32_t ImagePixel(const wxImage& surface, int dx, int dy) const {
    const wxPoint origin = CellOrigin(0, 0);
    return PixelAt(surface, origin.x + dx, origin.y + dy);
  }
};

class GridPaintTest : public OverlayPaintTest {
 protected:
  std::string Overlays() const override {
    return "[DisplayGrid]\nGrActive=1\nMajorColour=" + Hex(kRed) + "\nMinorColour=" + Hex(kGreen) + "\n";
  }
};

TEST_F(GridPaintTest, TheStartSpacingsDrawEveryFifthColumnAndRowsFiveAndTen) {
  const DispDisplayInfoRecord info = Info();
  ASSERT_EQ(info.rows, 24);
  ASSERT_EQ(info.columns, 80);
  ASSERT_EQ(Get(u"GrActive"), u"1");
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b[2J", 0, u" "));
  PaintPending();
  const uint32_t red = PixelOf(kRed);
  const uint32_t green = PixelOf(kGreen);
  const uint32_t black = PalettePixel(0);
  ASSERT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 49, 5) == red; }));
  const wxImage surface = Surface();
  // Vertical major lines on the last pixel column of columns 5, 10, ... 80;
  // nothing beside them, nothing after other columns.
  for (int col = 0; col < 80; ++col) {
    const int last = (col + 1) * kCellWidth - 1;
    const uint32_t expected = (col + 1) % 5 == 0 ? red : black;
    EXPECT_EQ(ImagePixel(surface, last, 5), expected) << "column " << col;
    EXPECT_EQ(ImagePixel(surface, last - 1, 5), black) << "column " << col;
  }
  // Horizontal lines on the last pixel row of rows 5, 15 (minor) and 10,
  // 20 (major); the horizontal lines lie over the vertical ones.
  for (int row = 0; row < 24; ++row) {
    const int last = (row + 1) * kCellHeight - 1;
    const uint32_t expected = (row + 1) % 10 == 0 ? red : (row + 1) % 5 == 0 ? green : black;
    EXPECT_EQ(ImagePixel(surface, 3, last), expected) << "row " << row;
    EXPECT_EQ(ImagePixel(surface, 3, last - 1), black) << "row " << row;
    // Each row's vertical lines reach up from the screen's top, so where
    // the lines cross the vertical one lies over the horizontal one.
    if ((row + 1) % 5 == 0 && row < 23) {
      EXPECT_EQ(ImagePixel(surface, 49, last), red) << "crossing at row " << row;
    }
  }
  // The grid switched off: a repaint without lines.
  Set(u"GrActive", u"0");
  EXPECT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 49, 5) == black; }));
  EXPECT_EQ(ImagePixel(Surface(), 3, 99), black);
}

class CrossHairPaintTest : public OverlayPaintTest {
 protected:
  std::string Overlays() const override {
    return "[DisplayCrossHair]\nMode=3\nColour=" + Hex(kBlue) + "\nLineWidth=1\n";
  }
  // The columns of row y (within the image) in the colour, from the
  // image's left edge, and the rows of column x.
  std::vector<int> ColumnsIn(const wxImage& surface, int y, uint32_t colour) const {
    std::vector<int> columns;
    for (int x = 0; x < 80 * kCellWidth; ++x)
      if (ImagePixel(surface, x, y) == colour) columns.push_back(x);
    return columns;
  }
  std::vector<int> RowsIn(const wxImage& surface, int x, uint32_t colour) const {
    std::vector<int> rows;
    for (int y = 0; y < 24 * kCellHeight; ++y)
      if (ImagePixel(surface, x, y) == colour) rows.push_back(y);
    return rows;
  }
  static std::vector<int> Range(int first, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(first + i);
    return values;
  }
};

TEST_F(CrossHairPaintTest, LinesOfWidthOneAndThreeLieOnTheCursorCell) {
  const uint32_t blue = PixelOf(kBlue);
  // The cursor to row 5, column 10.
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b[2J\x1b[6;11H", 0, u" "));
  PaintPending();
  ASSERT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 100, 3) == blue; }));
  wxImage surface = Surface();
  // The vertical line on column 10's left pixel column, the whole screen
  // down; the horizontal one on row 5's bottom pixel row, all across.
  EXPECT_EQ(ColumnsIn(surface, 3, blue), std::vector<int>{100});
  EXPECT_EQ(RowsIn(surface, 3, blue), std::vector<int>{119});
  EXPECT_EQ(RowsIn(surface, 100, blue), Range(0, 24 * kCellHeight));
  EXPECT_EQ(ColumnsIn(surface, 119, blue), Range(0, 80 * kCellWidth));

  // Width 3: the horizontal line's position moves up by 2; a 3-pixel pen
  // covers the pixel before and after it.
  Set(u"LineWidth", u"3");
  ASSERT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 3, 116) == blue; }));
  surface = Surface();
  EXPECT_EQ(RowsIn(surface, 3, blue), Range(116, 3));
  EXPECT_EQ(ColumnsIn(surface, 3, blue), Range(99, 3));

  // The cursor moves: so does the cross-hair.
  Set(u"LineWidth", u"1");
  ASSERT_TRUE(Send("\x1b[1;1HA\x1b[11;31H", 0, u"A"));
  ASSERT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 300, 3) == blue; }));
  surface = Surface();
  EXPECT_EQ(ColumnsIn(surface, 3, blue), std::vector<int>{300});
  EXPECT_EQ(RowsIn(surface, 3, blue), std::vector<int>{219});
}

TEST_F(CrossHairPaintTest, AnySettingRepaintsTheWholeWindowEvenWithModeOff) {
  ASSERT_TRUE(Send(std::string(kHideCursor) + "\x1b[2J", 0, u" "));
  PaintPending();
  Set(u"Mode", u"0");
  const wxSize client = Window()->GetClientSize();
  const RECT corner{client.x - 1, client.y - 1, client.x, client.y};
  for (const auto& [name, value] : {std::pair{u"Colour", u"65280"}, std::pair{u"LineWidth", u"2"}}) {
    // A smear no display event touches goes only with a repaint of all.
    Smear(corner, kGreen);
    ASSERT_EQ(PixelAt(Surface(), corner.left, corner.top), PixelOf(kGreen));
    Set(name, value);
    EXPECT_TRUE(RunUntil([&] { return PixelAt(Surface(), corner.left, corner.top) != PixelOf(kGreen); }))
        << ql::Utf16ToUtf8(name);
  }
}

TEST_F(CrossHairPaintTest, NoCrossHairWhileHistoryIsInView) {
  const uint32_t blue = PixelOf(kBlue);
  std::string lines = kHideCursor;
  for (int line = 0; line < 30; ++line) lines += "L" + std::to_string(line) + "\r\n";
  ASSERT_TRUE(Send(lines + "\x1b[3;1H\x1b[KABCDX", 2, u"ABCDX"));
  PaintPending();
  ASSERT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 50, 1) == blue; }));
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, -3, 0), 0);
  wxPoint found;
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = Surface();
    const wxSize client = Window()->GetClientSize();
    for (int y = 0; y < client.y; ++y)
      for (int x = 0; x < client.x; ++x)
        if (PixelAt(surface, x, y) == blue) {
          found = wxPoint(x, y);
          return false;
        }
    return true;
  })) << "blue at " << found.x << "," << found.y << " origin " << CellOrigin(0, 0).x << "," << CellOrigin(0, 0).y;
  ASSERT_EQ(Kernel().SetWindowOffset(Session(), 0, 0, 0), 0);
  EXPECT_TRUE(RunUntil([&] { return ImagePixel(Surface(), 50, 1) == blue; }));
}

}  // namespace
}  // namespace ql::gui::test
