/*
 * Sizes a grid of characters, cell attributes and line attributes, fills it with values made from
 * each cell's position, and checks what a resize, a clamp or a step leads to. Because a value
 * tells where its cell stood before, a check can show whether text was reflowed, cropped or left
 * in place. The later tests add history lines, which take negative rows with -1 as the newest, and
 * walk from them into the screen with the two pointer types.
 */
#include "display/screenimage.h"

#include <gtest/gtest.h>

#include "display/imageptr.h"
#include "historytesting.h"

namespace ql::display::test {

namespace {

// Fills every cell with a character and an attribute made from its position.
void Number(ScreenImage& image) {
  // Characters count up in linear order over the current width, so the image must be sized first.
  // At 80 columns cell (3, 79) gets 0x100 + 319.
  for (int32_t row = 0; row < image.Rows(); ++row) {
    for (int32_t col = 0; col < image.Cols(); ++col) {
      *image.CharAt(row, col) = static_cast<char16_t>(0x100 + row * image.Cols() + col);
      *image.AttrAt(row, col) = {static_cast<uint32_t>(row), static_cast<uint8_t>(col), 1};
    }
    *image.LineAttrAt(row) = static_cast<uint8_t>(row % 3);
  }
}

TEST(ScreenImage, SizingAnEmptyImageGivesBlanks) {
  ScreenImage image;
  EXPECT_EQ(image.Rows(), 0);
  image.Resize(25, 80);
  EXPECT_EQ(image.CellTotal(), 2000u);
  EXPECT_EQ(*image.CharAt(24, 79), u' ');
  EXPECT_EQ(*image.AttrAt(24, 79), ql::kBlankAttr);
  EXPECT_EQ(*image.LineAttrAt(24), 0);
}

TEST(ScreenImage, SameCellCountReflowsInLinearOrder) {
  ScreenImage image;
  image.Resize(25, 80);
  Number(image);
  image.Resize(50, 40);
  // Linear cell 40 was (0, 40) at 80 columns and is (1, 0) at 40 columns.
  EXPECT_EQ(*image.CharAt(1, 0), 0x100 + 40);
  EXPECT_EQ(*image.CharAt(1, 39), 0x100 + 79);
  EXPECT_EQ(*image.CharAt(49, 39), 0x100 + 1999);
  EXPECT_EQ(*image.LineAttrAt(24), 24 % 3);
  // Rows 25 to 49 are new, and their line attributes start at 0 even though reflowed text now
  // fills them.
  for (int32_t row = 25; row < 50; ++row) EXPECT_EQ(*image.LineAttrAt(row), 0);
}

TEST(ScreenImage, WiderRowsTakeTheAttributeOfTheirLastColumn) {
  ScreenImage image;
  image.Resize(25, 80);
  Number(image);
  image.Resize(25, 132);
  EXPECT_EQ(*image.CharAt(3, 79), 0x100 + 3 * 80 + 79);
  EXPECT_EQ(*image.CharAt(3, 80), u' ');
  EXPECT_EQ(*image.CharAt(3, 131), u' ');
  // Columns 80 to 131 are blanks in the attribute that old column 79 had on the same row.
  EXPECT_EQ(*image.AttrAt(3, 131), (CellAttr{3, 79, 1}));
  EXPECT_EQ(*image.LineAttrAt(5), 5 % 3);
}

TEST(ScreenImage, AddedRowsAreBlanksWithTheResizeAttribute) {
  ScreenImage image;
  image.Resize(25, 80);
  Number(image);
  image.Resize(30, 80);
  EXPECT_EQ(*image.CharAt(24, 0), 0x100 + 24 * 80);
  EXPECT_EQ(*image.CharAt(25, 0), u' ');
  // Rows added to a filled image take the resize attribute, while the first sizing of an empty one
  // gives the blank attribute.
  EXPECT_EQ(*image.AttrAt(29, 79), ql::kResizeAttr);
  // Shrinking keeps the top-left part.
  image.Resize(10, 20);
  // The cell count changes here, so rows are cropped rather than reflowed: (9, 19) still holds the
  // number it got at 80 columns.
  EXPECT_EQ(*image.CharAt(9, 19), 0x100 + 9 * 80 + 19);
}

TEST(ScreenImage, SizesOutsideTheLimitsAreIgnored) {
  ScreenImage image;
  image.Resize(25, 80);
  // Each pair breaks one limit. The 200 by 600 resize after the loop shows that both upper limits
  // are themselves allowed.
  for (auto [rows, cols] : {std::pair{0, 80}, {25, 0}, {-1, 80}, {201, 80}, {25, 601}}) {
    image.Resize(rows, cols);
    EXPECT_EQ(image.Rows(), 25);
    EXPECT_EQ(image.Cols(), 80);
  }
  image.Resize(200, 600);
  EXPECT_EQ(image.CellTotal(), 120000u);
}

TEST(ScreenImage, ClampWithHistoryReachesTheOldestLineWhileTheHistoryIsOn) {
  ScreenImage image;
  image.Resize(25, 80);
  for (int i = 0; i < 40; ++i) LabelledRow(Label(i), 80).AddTo(image.History());
  // The 40 lines are already stored, but with the history off the lowest row is still 0.
  int32_t row = -1000, col = 5;
  image.ClampWithHistory(row, col);
  EXPECT_EQ(row, 0);
  image.SetHistoryEnabled(true);
  row = -1000;
  col = 500;
  image.ClampWithHistory(row, col);
  EXPECT_EQ(row, -40);
  EXPECT_EQ(col, 79);
  row = 100;
  image.Clamp(row, col);
  EXPECT_EQ(row, 24);
}

TEST(ScreenImage, CellCountAndScreenTests) {
  ScreenImage image;
  image.Resize(25, 80);
  // The range runs on from row to row with both ends included: columns 70 to 79 of row 5 and 0 to
  // 9 of row 6.
  EXPECT_EQ(image.CellCount(5, 70, 6, 9), 20);
  EXPECT_EQ(image.CellCount(0, 0, 24, 79), 2000);
  EXPECT_TRUE(image.IsRectOnScreen(0, 0, 24, 79));
  EXPECT_FALSE(image.IsRectOnScreen(0, 0, 25, 79));
  EXPECT_FALSE(image.IsOnScreen(-1, 0));
}

TEST(ScreenImage, LineAttributeOfAHistoryLineStoredWithoutAttributes) {
  ScreenImage image;
  image.Resize(25, 80);
  *image.LineAttrAt(0) = ql::kLineDoubleWidth;
  image.AddRowsToHistory(0, 2, false);
  EXPECT_EQ(image.HistoryLineCount(), 2u);
  // Screen row 0 became history row -2 and keeps its double width beside the flag for missing
  // attributes. Row 1 became -1 and has that flag alone.
  EXPECT_EQ(image.GetLineAttr(-2), ql::kLineDoubleWidth | ql::kLineNoAttributes);
  EXPECT_EQ(image.GetLineAttr(-1), ql::kLineNoAttributes);
  EXPECT_EQ(image.GetLineAttr(0), ql::kLineDoubleWidth);
  EXPECT_EQ(image.GetLineAttr(25), 0);
}

TEST(ImagePtr, ClampsAndSteps) {
  ScreenImage image;
  image.Resize(25, 80);
  Number(image);
  ImagePtr at(image, 100, -5);
  EXPECT_EQ(*at.Char(), *image.CharAt(24, 0));
  // The high 32 bits hold the column and the low 32 bits the row.
  at.MoveToPacked((uint64_t{7} << 32) | 3);
  EXPECT_EQ(*at.Char(), *image.CharAt(3, 7));
  at.NextRow();
  EXPECT_EQ(*at.Char(), *image.CharAt(4, 7));
  at.PreviousRow();
  at.PreviousRow();
  EXPECT_EQ(*at.Attr(), *image.AttrAt(2, 7));
}

TEST(ExtImagePtr, StepsFromTheNewestHistoryLineIntoTheScreen) {
  ScreenImage image;
  image.Resize(25, 80);
  image.SetHistoryEnabled(true);
  LabelledRow(u"older", 80, {0x20, 1, 2}).AddTo(image.History(), true);
  LabelledRow(u"newest", 80, {0x40, 3, 4}).AddTo(image.History(), true);
  Number(image);

  ExtImagePtr at(image, -1, 2);
  EXPECT_EQ(*at.Char(), u'w');
  EXPECT_EQ(*at.Attr(), (CellAttr{0x40, 3, 4}));
  at.MoveTo(-1, 0);
  EXPECT_EQ(*at.Char(), u'n');
  at.NextRow();
  EXPECT_EQ(at.Row(), 0);
  EXPECT_EQ(at.Col(), 0);
  EXPECT_EQ(*at.Char(), *image.CharAt(0, 0));
  at.MoveTo(1, 5);
  at.PreviousRow();
  EXPECT_EQ(*at.Char(), *image.CharAt(0, 5));
  at.PreviousRow();
  EXPECT_EQ(at.Row(), -1);
  // Going from the screen into the history lands on the first column: column 5 of this line would
  // be 't'.
  EXPECT_EQ(*at.Char(), u'n');
  // The row is clamped to the oldest line, -2, and the column stays 1, the 'l' of "older".
  at.MoveTo(-1000, 1);
  EXPECT_EQ(*at.Char(), u'l');
  EXPECT_EQ(*at.Attr(), (CellAttr{0x20, 1, 2}));
  // Moving on the screen does not disturb a later history visit.
  at.MoveTo(3, 3);
  EXPECT_EQ(*at.Char(), *image.CharAt(3, 3));
}

}  // namespace

}  // namespace ql::display::test
