// The screen editing operations, one table of cases: each case acts on a
// display whose rows hold their own labels and checks the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "displaytesting.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::display::test {

namespace {

// Flags 0x20 with colours 1 and 2 match no row's starting attribute {row, 0, 7}, so a cell that
// reads as kA was written or filled by the operation under test.
constexpr CellAttr kA{0x20, 1, 2};
// As a mask this keeps no bit of the old cell, so the attribute passed to the write lands whole.
constexpr CellAttr kNoMask{0, 0, 0};

// A display whose row r reads "row<r>" in attribute {r, 0, 7}, the line
// attribute of row 4 being double width, and the history on.
struct Screen : DisplayHarness {
  // The history is switched on before the rows are written. The recorded calls are dropped last,
  // so that a case sees only the notifications of its own operations and not those of the 25
  // labels.
  Screen() {
    display.EnableHistory(true);
    for (int32_t row = 0; row < 25; ++row)
      WriteText(row, 0, u"row" + ql::ToString(row), {static_cast<uint32_t>(row), 0, 7});
    *display.Image().LineAttrAt(4) = ql::kLineDoubleWidth;
    view.calls.clear();
  }
  // Copies raw cells, blanks included, where RowText drops the trailing ones. Keep col + count
  // within 80, since the copy runs straight on from the first cell.
  std::u16string Cells(int32_t row, int32_t col, int32_t count) const {
    return std::u16string(display.Image().CharAt(row, col), display.Image().CharAt(row, col) + count);
  }
  uint8_t LineAttr(int32_t row) const { return *display.Image().LineAttrAt(row); }
  uint32_t HistoryLines() const { return display.Image().HistoryLineCount(); }
  // History rows count backwards: -1 is the line added last, so after 25 lines row -25 is the
  // oldest.
  std::u16string HistoryText(int32_t row) { return LineText(display.Image().History(), row, 80); }
};

// The function receives a fresh Screen for each case, so cases share no display state and may
// stand in any order in the table. The name becomes part of the test's name.
struct EditCase {
  const char* name;
  std::function<void(Screen&)> run;
};

const EditCase kCases[] = {
    {"WriteIsCutAtTheRightEdge",
     [](Screen& s) {
       // Only columns 78 and 79 are left, so A and B are written and C and D are dropped, not
       // wrapped to row 1. The notified region starts one column before the write, at 77, and its
       // end is held at 79.
       s.WriteText(0, 78, u"ABCD");
       EXPECT_EQ(s.Cells(0, 76, 4), u"  AB");
       EXPECT_EQ(s.Cells(1, 0, 4), u"row1");
       EXPECT_EQ(s.view.calls, (std::vector<std::string>{"RegionChanged 0 77 0 79"}));
     }},
    {"WriteRuleKeepsTheMaskedBitsOfEachCell",
     [](Screen& s) {
       // The two cells start with different values of bit 0, the only bit in the mask. Cell 0
       // gives (0x0003 & 1) | 0x0100 = 0x0101, and cell 1 gives (0x0002 & 1) | 0x0100 = 0x0100.
       // Bit 1 lies outside the mask, so both cells lose it.
       s.display.Image().AttrAt(1, 0)->flags = 0x0003;
       s.display.Image().AttrAt(1, 1)->flags = 0x0002;
       const std::u16string text = u"xy";
       s.display.WriteString(1, 0, text.data(), 2, {0x0101, 5, 6}, {0x0001, 0, 0});
       EXPECT_EQ(s.AttrAt(1, 0), (CellAttr{0x0101, 5, 6}));
       EXPECT_EQ(s.AttrAt(1, 1), (CellAttr{0x0100, 5, 6}));
       // Without mask bits the written value 0x0101 is stored as it is, bit 0 included.
       s.display.WriteString(1, 0, text.data(), 1, {0x0101, 5, 6}, kNoMask);
       EXPECT_EQ(s.AttrAt(1, 0), (CellAttr{0x0101, 5, 6}));
     }},
    {"DoubleWidthWriteFillsPairsOfCells",
     [](Screen& s) {
       const std::u16string text = u"XYZ";
       // Each character takes two cells, so three need columns 76 to 81 and only X and Y fit. The
       // character is stored in both cells of its pair, but the flags differ: the left cell keeps
       // the double width flag and the right one has the right half flag in its place.
       s.display.WriteString(0, 76, text.data(), 3, {ql::kCellDoubleWidth, 3, 4}, kNoMask);
       EXPECT_EQ(s.Cells(0, 76, 4), u"XXYY");
       for (int32_t col : {76, 78}) EXPECT_EQ(s.AttrAt(0, col), (CellAttr{ql::kCellDoubleWidth, 3, 4}));
       for (int32_t col : {77, 79}) EXPECT_EQ(s.AttrAt(0, col), (CellAttr{ql::kCellRightHalf, 3, 4}));
       // One cell left: no character fits.
       s.display.WriteString(1, 79, text.data(), 1, {ql::kCellDoubleWidth, 3, 4}, kNoMask);
       EXPECT_EQ(s.Cells(1, 79, 1), u" ");
     }},
    {"WriteOnADoubleWidthRowNotifiesTheWholeRow",
     [](Screen& s) {
       // On a plain row one cell at column 10 would be reported as columns 9 to 12. The line
       // attribute of row 4 widens that to columns 0 to 79.
       s.WriteText(4, 10, u"w");
       EXPECT_EQ(s.view.calls, (std::vector<std::string>{"RegionChanged 4 0 4 79"}));
     }},
    {"WritesOffTheScreenChangeAndNotifyNothing",
     [](Screen& s) {
       // Rows run from 0 to 24 and columns from 0 to 79. A start outside them, a count of zero or
       // less and a null text must each return before a cell or a listener is touched. The
       // INT32_MIN arguments also reach arithmetic on the count or the start, where a subtraction
       // could overflow.
       const std::u16string text = u"x";
       s.display.WriteString(25, 0, text.data(), 1, kA, kNoMask);
       s.display.WriteString(0, 80, text.data(), 1, kA, kNoMask);
       s.display.WriteString(-1, 0, text.data(), 1, kA, kNoMask);
       s.display.WriteString(0, 0, text.data(), -3, kA, kNoMask);
       s.display.WriteString(0, 0, text.data(), 0, kA, kNoMask);
       s.display.WriteString(0, 0, text.data(), INT32_MIN, kA, kNoMask);
       s.display.WriteString(0, -1, text.data(), 1, kA, kNoMask);
       s.display.WriteString(INT32_MIN, INT32_MIN, text.data(), 1, kA, kNoMask);
       s.display.WriteString(0, 0, nullptr, 1, kA, kNoMask);
       // Unlike a text that runs past the right edge, a rectangle with a corner off the screen is
       // refused whole, not cut to the rows that exist. Corners in the wrong order are refused
       // too, as in rows 5 to 4 or, on one row, columns 5 to 4.
       s.display.FillRect(0, 0, 25, 79, u'x', kA, kNoMask);
       s.display.FillRect(5, 0, 4, 79, u'x', kA, kNoMask);
       s.display.FillRegion(5, 5, 5, 4, u'x', kA, kNoMask);
       s.display.HScrollRect(0, 0, 0, 80, u'x', kA, 1, 3);
       s.display.VScrollRect(0, 5, 3, 4, u'x', kA, 1, 1);
       // A distance of zero is no operation at all: it neither fills a cell nor notifies the view.
       s.display.ShiftRegion(0, 0, 0, 9, u'x', kA, 0, 2);
       s.display.ScrollUp(3, 2, 1, u'x', kA);
       s.display.ScrollUp(0, 25, 1, u'x', kA);
       s.display.ScrollDown(0, 24, -1, u'x', kA);
       s.display.WriteRect(0, 0, 0, 80, text.data(), nullptr, kNoMask);
       // The start row -2 is refused, although -1 as the end row is accepted by ClearRows and
       // stands for the last row.
       s.display.ClearRows(-2, 3, u'x', kA);
       s.display.SetLineAttr(-1, 3, 1);
       s.display.SetLineAttr(3, 25, 1);
       s.display.CopyToHistory(-1, 3);
       // One check covers all the calls above, so a single stray notification from one of them
       // fails the case. The text and the history are then checked for changes made without
       // notice.
       EXPECT_TRUE(s.view.calls.empty());
       EXPECT_EQ(s.Cells(0, 0, 4), u"row0");
       EXPECT_EQ(s.Cells(24, 0, 5), u"row24");
       EXPECT_EQ(s.HistoryLines(), 0u);
     }},
    {"ScrollUpCopiesTheLeavingRowToTheHistory",
     [](Screen& s) {
       // The region ends at row 23, so row 24 must stay where it is. Line attributes travel with
       // their rows, which brings the double width of row 4 to row 3, and the freed row 23 is
       // filled with the blank and kA.
       s.display.ScrollUp(0, 23, 1, u' ', kA);
       ASSERT_EQ(s.HistoryLines(), 1u);
       EXPECT_EQ(s.HistoryText(-1), u"row0");
       EXPECT_EQ(s.Cells(0, 0, 4), u"row1");
       EXPECT_EQ(s.Cells(3, 0, 4), u"row4");
       EXPECT_EQ(s.LineAttr(3), ql::kLineDoubleWidth);
       EXPECT_EQ(s.RowText(23), u"");
       EXPECT_EQ(s.AttrAt(23, 40), kA);
       EXPECT_EQ(s.Cells(24, 0, 5), u"row24");
       // The history change is announced before the moved lines, and as LinesChanged, not the
       // RegionChanged that a scroll down sends.
       EXPECT_EQ(s.view.calls, (std::vector<std::string>{"HistoryReset", "LinesChanged 0 23"}));
     }},
    {"ScrollUpWithoutCharactersMovesOnlyAttributesAndLineAttributes",
     [](Screen& s) {
       // The three arguments stop the writing of characters, of attributes and of line attributes,
       // in that order. With the characters stopped nothing leaves the screen as text, so the
       // history stays empty, while row 0 takes the attribute {1, 0, 7} of row 1.
       s.display.SetModifyMask(1, 0, 0);
       s.display.ScrollUp(0, 23, 1, u' ', kA);
       EXPECT_EQ(s.HistoryLines(), 0u);
       EXPECT_EQ(s.Cells(0, 0, 4), u"row0");
       EXPECT_EQ(s.AttrAt(0, 0), (CellAttr{1, 0, 7}));
       EXPECT_EQ(s.LineAttr(3), ql::kLineDoubleWidth);
       EXPECT_EQ(s.AttrAt(23, 0), kA);
     }},
    {"ScrollByMoreLinesThanTheRegionFillsIt",
     [](Screen& s) {
       // The count of 100 acts as 5, the height of rows 5 to 9. Each row enters the history once,
       // the lowest last, so that row 9 is at -1, and no blank lines follow for the other 95.
       s.display.ScrollUp(5, 9, 100, u'-', kA);
       EXPECT_EQ(s.HistoryLines(), 5u);
       EXPECT_EQ(s.HistoryText(-1), u"row9");
       for (int32_t row = 5; row <= 9; ++row) EXPECT_EQ(s.Cells(row, 0, 2), u"--");
       EXPECT_EQ(s.Cells(10, 0, 5), u"row10");
     }},
    {"ScrollDownFillsTheTopRowsOfTheRegion",
     [](Screen& s) {
       // Rows 2 and 3 move to rows 4 and 5, and the old rows 4 and 5 are lost at the bottom
       // without entering the history. Row 4 now has the line attribute of row 2, which is 0, so
       // the double width is gone too.
       s.display.ScrollDown(2, 5, 2, u'.', kA);
       EXPECT_EQ(s.Cells(2, 0, 2), u"..");
       EXPECT_EQ(s.Cells(3, 0, 2), u"..");
       EXPECT_EQ(s.Cells(4, 0, 4), u"row2");
       EXPECT_EQ(s.Cells(5, 0, 4), u"row3");
       EXPECT_EQ(s.LineAttr(4), 0);
       EXPECT_EQ(s.Cells(6, 0, 4), u"row6");
       EXPECT_EQ(s.HistoryLines(), 0u);
       EXPECT_EQ(s.view.calls, (std::vector<std::string>{"RegionChanged 2 0 5 79"}));
     }},
    {"ClearRowsCopiesTheScreenToTheHistoryAndClearsLineAttributes",
     [](Screen& s) {
       // The end row -1 stands for the last row, so all 25 rows are copied and cleared. Row 0 goes
       // in first and ends up furthest back, at -25.
       s.display.ClearRows(0, -1, u' ', kA);
       EXPECT_EQ(s.HistoryLines(), 25u);
       EXPECT_EQ(s.HistoryText(-25), u"row0");
       EXPECT_EQ(s.RowText(0), u"");
       EXPECT_EQ(s.AttrAt(24, 79), kA);
       EXPECT_EQ(s.LineAttr(4), 0);
       // A screen of blanks adds nothing.
       s.display.ClearRows(0, 24, u'\0', kA);
       EXPECT_EQ(s.HistoryLines(), 25u);
       s.display.ClearRows(0, 24, u' ', kA);
       EXPECT_EQ(s.HistoryLines(), 25u);
     }},
    {"FillOfMoreThanElevenWholeRowsCopiesThemToTheHistory",
     [](Screen& s) {
       // Rows 0 to 10 are eleven rows, one too few to be copied, while rows 12 to 23 are twelve
       // and are copied before the fill replaces them.
       s.display.FillRect(0, 0, 10, 79, u'#', kA, kNoMask);
       EXPECT_EQ(s.HistoryLines(), 0u);
       s.display.FillRect(12, 0, 23, 79, u'#', kA, kNoMask);
       EXPECT_EQ(s.HistoryLines(), 12u);
       EXPECT_EQ(s.HistoryText(-12), u"row12");
       // Twenty-five rows are more than enough, but the fill starts at column 1. Rows that are not
       // covered from column 0 to 79 are not copied, and the r in column 0 stays on the screen.
       s.display.FillRect(0, 1, 24, 79, u'#', kA, kNoMask);
       EXPECT_EQ(s.HistoryLines(), 12u);
       EXPECT_EQ(s.Cells(24, 0, 3), u"r##");
     }},
    {"FillRegionOfWholeRowsCopiesThemToo",
     [](Screen& s) {
       // Rows 0 to 11 are twelve whole rows, so the same limit holds for a region as for a
       // rectangle. The next fill has thirteen rows but stops at column 78 of the last one and is
       // not copied.
       s.display.FillRegion(0, 0, 11, 79, u'#', kA, kNoMask);
       EXPECT_EQ(s.HistoryLines(), 12u);
       s.display.FillRegion(12, 0, 24, 78, u'#', kA, kNoMask);
       EXPECT_EQ(s.HistoryLines(), 12u);
       // A region runs like text: from column 70 to the end of row 13, then from the start of row
       // 14 to column 5. The start column may therefore be greater than the end column. Cell (14,
       // 0) held flags 0x20, has nothing under mask 0x0001 to keep, and becomes 0x0100.
       s.display.FillRegion(13, 70, 14, 5, u'+', {0x0101, 5, 6}, {0x0001, 0, 0});
       EXPECT_EQ(s.Cells(13, 69, 2), u"#+");
       EXPECT_EQ(s.Cells(14, 5, 2), u"+#");
       EXPECT_EQ(s.AttrAt(14, 0), (CellAttr{0x0100, 5, 6}));
     }},
    {"VerticalScrollMovesTheRectangleUp",
     [](Screen& s) {
       // Direction 0 moves up. Only columns 3 and 4 move, so row 5 keeps its "row" and takes the 7
       // of row 7, and row 8 takes the 10 of row 10. The last two rows of the rectangle get the
       // fill character in those columns.
       s.display.VScrollRect(5, 3, 10, 4, u'~', kA, 2, 0);
       EXPECT_EQ(s.Cells(5, 0, 6), u"row7  ");
       EXPECT_EQ(s.Cells(8, 0, 6), u"row10 ");
       EXPECT_EQ(s.Cells(9, 0, 6), u"row~~ ");
       EXPECT_EQ(s.Cells(10, 0, 6), u"row~~ ");
       EXPECT_EQ(s.Cells(11, 0, 5), u"row11");
       EXPECT_EQ(s.LineAttr(4), ql::kLineDoubleWidth);
       // Direction 1 moves down. Column 0 of row 0 is filled, and row 3 receives the r of row 2.
       s.display.VScrollRect(0, 0, 3, 0, u'v', kA, 1, 1);
       EXPECT_EQ(s.Cells(0, 0, 1), u"v");
       EXPECT_EQ(s.Cells(3, 0, 1), u"r");
     }},
    {"VerticalScrollOfWholeRowsMovesTheirCellsAndLeavesTheLineAttributes",
     [](Screen& s) {
       // Rows 2 to 6 move up by two, characters and attributes together, and rows 5 and 6 are
       // filled. In contrast to ScrollUp, the line attributes stay at their rows and the rows that
       // leave do not go to the history, even though the rectangle is as wide as the screen.
       s.display.VScrollRect(2, 0, 6, 79, u'~', kA, 2, 0);
       for (const auto& [row, text, attribute] : {std::tuple{2, u"row4", 4u}, {3, u"row5", 5u}, {4, u"row6", 6u}}) {
         EXPECT_EQ(s.Cells(row, 0, 4), text) << row;
         EXPECT_EQ(s.AttrAt(row, 0), (CellAttr{attribute, 0, 7})) << row;
       }
       for (int32_t row : {5, 6}) {
         EXPECT_EQ(s.Cells(row, 0, 4), u"~~~~") << row;
         EXPECT_EQ(s.AttrAt(row, 79), kA) << row;
       }
       EXPECT_EQ(s.Cells(1, 0, 4), u"row1");
       EXPECT_EQ(s.Cells(7, 0, 4), u"row7");
       EXPECT_EQ(s.LineAttr(4), ql::kLineDoubleWidth);
       EXPECT_EQ(s.LineAttr(2), 0);
       EXPECT_EQ(s.HistoryLines(), 0u);
       EXPECT_EQ(s.view.calls.back(), "RegionChanged 2 0 6 79");
       // Moving five rows down by three leaves room for two: rows 10 and 11 arrive at 13 and 14,
       // rows 10 to 12 are filled, and row 15 below the rectangle is untouched.
       s.display.VScrollRect(10, 0, 14, 79, u'v', kA, 3, 1);
       EXPECT_EQ(s.Cells(10, 0, 4), u"vvvv");
       EXPECT_EQ(s.Cells(12, 0, 4), u"vvvv");
       EXPECT_EQ(s.Cells(13, 0, 5), u"row10");
       EXPECT_EQ(s.Cells(14, 0, 5), u"row11");
       EXPECT_EQ(s.Cells(15, 0, 5), u"row15");
       // More rows than the rectangle's fill it; with the attributes kept
       // only the characters move.
       s.display.VScrollRect(20, 0, 21, 79, u'*', kA, 5, 0);
       EXPECT_EQ(s.Cells(20, 0, 2), u"**");
       EXPECT_EQ(s.Cells(22, 0, 5), u"row22");
       // With only the attributes stopped, row 15 shows the text of row 16 but still has its own
       // attribute {15, 0, 7}.
       s.display.SetModifyMask(0, 1, 0);
       s.display.VScrollRect(15, 0, 16, 79, u'-', kA, 1, 0);
       EXPECT_EQ(s.Cells(15, 0, 5), u"row16");
       EXPECT_EQ(s.AttrAt(15, 0), (CellAttr{15, 0, 7}));
     }},
    {"HorizontalScrollByMoreThanTheWidthFillsIt",
     [](Screen& s) {
       // A distance of 200 acts as the width of ten columns, so both rows are filled up to column
       // 9 and column 10 keeps its blank.
       s.display.HScrollRect(1, 0, 2, 9, u'=', kA, 200, 1);
       EXPECT_EQ(s.Cells(1, 0, 11), u"========== ");
       EXPECT_EQ(s.Cells(2, 0, 10), u"==========");
       // Direction 3 moves right and direction 1 left. The six cells "row3  " moved right by two
       // lose their two blanks and gain ">>" in front, and "row5  " moved left loses "ro" and ends
       // in "<<".
       s.display.HScrollRect(3, 0, 3, 5, u'>', kA, 2, 3);
       EXPECT_EQ(s.Cells(3, 0, 6), u">>row3");
       s.display.HScrollRect(5, 0, 5, 5, u'<', kA, 2, 1);
       EXPECT_EQ(s.Cells(5, 0, 6), u"w5  <<");
     }},
    {"ShiftRegionMovesAlongTheStream",
     [](Screen& s) {
       // The region is one stream of six cells, two blanks at the end of row 6 and "row7". Moved
       // right by two, the fill takes the end of row 6, the blanks cross to row 7, and the 7 and
       // the w drop out at the end.
       s.display.ShiftRegion(6, 78, 7, 3, u'_', kA, 2, 3);
       EXPECT_EQ(s.Cells(6, 78, 2), u"__");
       EXPECT_EQ(s.Cells(7, 0, 4), u"  ro");
       // Moving left is direction 2 here, where HScrollRect takes 1. The cells "row8  " lose their
       // first three and get three fill characters at the end.
       s.display.ShiftRegion(8, 0, 8, 5, u'_', kA, 3, 2);
       EXPECT_EQ(s.Cells(8, 0, 6), u"8  ___");
       s.display.ShiftRegion(9, 0, 9, 3, u'!', kA, 9, 2);
       EXPECT_EQ(s.Cells(9, 0, 5), u"!!!! ");
       // The region is reported exactly as given, columns 0 to 3, without the extra columns that a
       // text write adds.
       EXPECT_EQ(s.view.calls.back(), "RegionChanged 9 0 9 3");
     }},
    {"WriteRectUsesTheBlockRule",
     [](Screen& s) {
       const std::u16string chars = u"abcdef";
       const CellAttr attrs[6] = {{0x10, 0x10, 0x20}, {0x10, 0x10, 0x20}, {0x10, 0x10, 0x20},
                                  {0x10, 0x10, 0x20}, {0x10, 0x10, 0x20}, {0x10, 0x10, 0x20}};
       // The kept bits of the old flags join the new value: (0xF & 0x3) | 0x10 = 0x13. Row 11
       // reaches the same result from its own flags, 11 & 0x3 being 3 as well. The old colours 0
       // and 7 have no bits under 0x0F and 0xF0, so the new colours come out whole.
       s.display.Image().AttrAt(10, 0)->flags = 0xF;
       s.display.WriteRect(10, 0, 11, 2, chars.data(), attrs, {0x3, 0x0F, 0xF0});
       EXPECT_EQ(s.Cells(10, 0, 4), u"abc1");
       EXPECT_EQ(s.Cells(11, 0, 4), u"def1");
       EXPECT_EQ(s.AttrAt(10, 0), (CellAttr{0x13, 0x10, 0x20 | 0x00}));
       EXPECT_EQ(s.AttrAt(11, 0), (CellAttr{0x13, 0x10, 0x20}));
       // Null characters keep the text; col2 left of col1 writes nothing.
       s.display.WriteRect(12, 0, 12, 1, nullptr, attrs, kNoMask);
       EXPECT_EQ(s.Cells(12, 0, 2), u"ro");
       EXPECT_EQ(s.AttrAt(12, 1), attrs[1]);
       s.view.calls.clear();
       // This call writes no cell, yet the view is told of the whole of row 13. It differs from a
       // rectangle with a corner off the screen, which is not reported.
       s.display.WriteRect(13, 5, 13, 4, chars.data(), attrs, kNoMask);
       EXPECT_EQ(s.Cells(13, 0, 5), u"row13");
       EXPECT_EQ(s.view.calls, (std::vector<std::string>{"RegionChanged 13 0 13 79"}));
     }},
    {"WriteRegionRunsThroughTheRowEnds",
     [](Screen& s) {
       const std::u16string chars = u"wxyz";
       // Four cells from column 78 fill the end of row 14 with w and x and go on at column 0 of
       // row 15 with y and z. The w after them belongs to the label "row15".
       s.display.WriteRegion(14, 78, 15, 1, chars.data(), nullptr, kNoMask);
       EXPECT_EQ(s.Cells(14, 78, 2), u"wx");
       EXPECT_EQ(s.Cells(15, 0, 3), u"yzw");
     }},
    {"ModifyMaskKeepsTheStoppedArrays",
     [](Screen& s) {
       // Attributes and line attributes are stopped while characters still pass. The text
       // therefore changes under the old attribute, and clearing row 4 leaves it double width.
       s.display.SetModifyMask(0, 1, 1);
       s.WriteText(16, 0, u"new", kA);
       EXPECT_EQ(s.Cells(16, 0, 3), u"new");
       EXPECT_EQ(s.AttrAt(16, 0), (CellAttr{16, 0, 7}));
       s.display.ClearRows(4, 4, u' ', kA);
       EXPECT_EQ(s.LineAttr(4), ql::kLineDoubleWidth);
       // Only the value 1 stops an array: with 2 the characters are still written.
       s.display.SetModifyMask(2, 0, 0);
       EXPECT_FALSE(s.display.NoWriteChars());
       s.display.SetModifyMask(1, 0, 0);
       s.display.FillRect(17, 0, 17, 2, u'#', kA, kNoMask);
       EXPECT_EQ(s.Cells(17, 0, 3), u"row");
       EXPECT_EQ(s.AttrAt(17, 0), kA);
       // Line attributes are written whatever the mask.
       s.display.SetModifyMask(1, 1, 1);
       // The value 2 is stored as 3, because bit 0 is set along with it.
       s.display.SetLineAttr(3, 3, 2);
       EXPECT_EQ(s.LineAttr(3), 3);
     }},
    {"ReadRectFillsWhatFitsAndAnswersTen",
     [](Screen& s) {
       char16_t chars[10] = {};
       CellAttr attrs[10] = {};
       // The rectangle has ten cells, and each buffer has its own limit. The characters stop after
       // eight, "row1 row", and the last two places stay null, while the attributes have room for
       // ten. The call fails although it has filled what fits, so a caller can't take failure to
       // mean untouched buffers.
       EXPECT_EQ(s.display.ReadRect(1, 0, 2, 4, chars, 8, attrs, 10), TE_FAIL);
       EXPECT_EQ(std::u16string(chars, 10), std::u16string(u"row1 row2 ", 8) + std::u16string(2, u'\0'));
       EXPECT_EQ(attrs[8], (CellAttr{2, 0, 7}));
       // The tenth cell is column 4 of row 2, one past its label, and was never written.
       EXPECT_EQ(attrs[9], ql::kBlankAttr);
       EXPECT_EQ(s.display.ReadRect(1, 0, 2, 4, chars, 10, nullptr, 0), TE_OK);
       EXPECT_EQ(s.display.ReadRect(1, 0, 25, 4, chars, 10, nullptr, 0), TE_FAIL);
       // The region takes two cells from the end of row 1 and two from the start of row 2. A
       // buffer one cell short makes the call fail even though the attribute buffer is large
       // enough.
       EXPECT_EQ(s.display.ReadRegion(1, 78, 2, 1, chars, 4, attrs, 4), TE_OK);
       EXPECT_EQ(std::u16string(chars, 4), u"  ro");
       EXPECT_EQ(s.display.ReadRegion(1, 78, 2, 1, chars, 3, attrs, 4), TE_FAIL);
     }},
    {"CopyScreenTextWritesWholeRowsThatFit",
     [](Screen& s) {
       // These rows come out changed in the text: a hidden cell reads as a space, the lower half
       // of a double height row as blanks in the length of its text, and a null character as a
       // space.
       s.display.Image().AttrAt(2, 1)->flags = ql::kCellHidden;
       *s.display.Image().LineAttrAt(3) = ql::kLineDoubleHeightBottom | ql::kLineDoubleWidth;
       *s.display.Image().CharAt(5, 2) = u'\0';
       *s.display.Image().CharAt(6, 79) = u'\t';
       // The first call, with no buffer, only asks for the length. The second gets a buffer of
       // exactly that size, and the text ends in the last row's line break, so the length includes
       // no terminator.
       const uint64_t needed = s.display.CopyScreenText(nullptr, 0);
       std::u16string text(needed, u'?');
       EXPECT_EQ(s.display.CopyScreenText(text.data(), needed), needed);
       EXPECT_EQ(text.substr(0, 24), u"row0\r\nrow1\r\nr w2\r\n    \r\n");
       // Rows 0 to 4 take six units each, four of text and two for the line break, so row 5 starts
       // at unit 30.
       EXPECT_EQ(text.substr(30, 6), u"ro 5\r\n");
       EXPECT_EQ(text.substr(text.size() - 7), u"row24\r\n");
       // Three rows take 18 of the 20 units, and row 3 needs six more, so none of it is written.
       // Unit 18 keeps its question mark, but the null placed in unit 19 comes back as a space:
       // the replacement of nulls reaches past the rows copied. The answer is still the full
       // length.
       std::u16string small(20, u'?');
       small[19] = u'\0';
       EXPECT_EQ(s.display.CopyScreenText(small.data(), 20), needed);
       EXPECT_EQ(small, u"row0\r\nrow1\r\nr w2\r\n? ");
     }},
    {"LineAttributesAreReadBack",
     [](Screen& s) {
       // A value of 4 is read back as 5, bit 0 being set again, and rows outside the screen read
       // as 0.
       s.display.SetLineAttr(20, 22, 4);
       EXPECT_EQ(s.display.GetLineAttrMsg(21), 5);
       EXPECT_EQ(s.display.GetLineAttrMsg(25), 0);
       EXPECT_EQ(s.display.GetLineAttrMsg(-1), 0);
       uint8_t attrs[8] = {};
       uint64_t count = 99;
       // Rows 19 to 24 are six, so the count is cut to what the screen has, below the eight places
       // offered. With a single place, the buffer is the limit instead. Only a start row outside
       // the screen is an error.
       EXPECT_EQ(s.display.ReadLineAttrs(19, attrs, 8, &count), TE_OK);
       EXPECT_EQ(count, 6u);
       EXPECT_EQ(attrs[1], 5);
       EXPECT_EQ(s.display.ReadLineAttrs(3, attrs, 1, &count), TE_OK);
       EXPECT_EQ(count, 1u);
       EXPECT_EQ(s.display.ReadLineAttrs(25, attrs, 8, &count), TE_COORD_OUT_OF_RANGE);
     }},
    {"CopyToHistoryFollowsClearToHistory",
     [](Screen& s) {
       // The end row is cut to the last row, which leaves rows 2 to 24, 23 lines. A start row
       // before 0 would refuse the call instead.
       s.display.CopyToHistory(2, 100);
       EXPECT_EQ(s.HistoryLines(), 23u);
       const bool off = false;
       // Once the property is off, even an explicit copy adds nothing, and the 23 lines already
       // there stay.
       s.display.SetValue(u"ClearToHistory", kPropBoolean, &off);
       s.display.CopyToHistory(0, 1);
       EXPECT_EQ(s.HistoryLines(), 23u);
     }},
};

// Who hears of the writes: the recording view and the clients of image
// changes, the clients counted by the link or found by asking it; or
// nobody, with the view that draws nothing.
struct Hearers {
  // When heard is false the display gets no view and no client listens, and the counts member then
  // has no bearing on what is expected.
  const char* name;
  TestSession::ClientCounts counts;
  bool heard;
};
constexpr Hearers kHearers[] = {{"view and counted clients", TestSession::ClientCounts::kGiven, true},
                                {"view and clients asked for", TestSession::ClientCounts::kAsked, true},
                                {"nobody", TestSession::ClientCounts::kGiven, false}};

// Every run length from one cell to past the short-run copy, at columns
// from the row's start to its last cell, on a row whose every cell differs
// from its neighbours, heard or not: the cells written take the text and
// the attribute (one read from a cell the write itself overwrites), no
// other cell of the row or the rows around changes, and the view and the
// listening clients hear of the cells written and one on either side.
TEST(DisplayWrites, EveryRunLengthAtEveryKindOfColumnWritesExactlyItsCells) {
  constexpr int32_t kRow = 7;
  for (const Hearers& hearers : kHearers) {
    // Column 40 with 40 cells ends exactly at the row's end, and from column 63 on the longer runs
    // are cut by it. At column 79 every length writes one cell.
    for (const int32_t col : {0, 1, 2, 5, 40, 63, 64, 65, 72, 76, 78, 79}) {
      for (int32_t count = 1; count <= 40; ++count) {
        SCOPED_TRACE(std::string(hearers.name) + ", column " + std::to_string(col) + ", " + std::to_string(count) +
                     " cells");
        DisplayHarness s(hearers.counts);
        if (hearers.heard)
          s.session.Listen(NEV_IMAGECHANGED);
        else
          s.display.SetView(nullptr);
        ScreenImage& image = s.display.Image();
        // Neighbouring cells differ in their letter, and the colours hold the row and the column,
        // so a cell copied from elsewhere shows up. The same function serves as the expected value
        // later, which spares a copy of the image.
        const auto before = [](int32_t row, int32_t c) {
          return std::pair{static_cast<char16_t>(u'A' + (row + c) % 26),
                           CellAttr{static_cast<uint32_t>(0x100 + c), static_cast<uint8_t>(row),
                                    static_cast<uint8_t>(c)}};
        };
        for (int32_t row = kRow - 1; row <= kRow + 1; ++row)
          for (int32_t c = 0; c < 80; ++c) std::tie(*image.CharAt(row, c), *image.AttrAt(row, c)) = before(row, c);
        std::u16string text;
        // Lower case letters can't be mistaken for the upper case ones already in the row.
        for (int32_t i = 0; i < count; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        // The attribute of the last cell the write reaches, whatever the run.
        const int32_t used = std::min(count, 80 - col);
        const CellAttr& attr = *image.AttrAt(kRow, col + used - 1);
        // The attribute passed is a reference into the row being written, so it has to be copied
        // before the write. The write must do the same in effect: if it read the cell again after
        // storing over it, the later cells could take a different value.
        const CellAttr expected = attr;
        s.display.WriteString(kRow, col, text.data(), count, attr, CellAttr{});
        // The rows above and below are compared as well, which catches a run that goes over the
        // end of its row.
        for (int32_t row = kRow - 1; row <= kRow + 1; ++row) {
          for (int32_t c = 0; c < 80; ++c) {
            const bool written = row == kRow && c >= col && c < col + used;
            const auto [ch, cellAttr] = before(row, c);
            ASSERT_EQ(*image.CharAt(row, c), written ? text[c - col] : ch) << "row " << row << " column " << c;
            ASSERT_EQ(*image.AttrAt(row, c), written ? expected : cellAttr) << "row " << row << " column " << c;
          }
        }
        if (!hearers.heard) {
          EXPECT_TRUE(s.session.events.empty());
          continue;
        }
        // The region begins one column before the first written cell and ends at col + used + 1,
        // both held inside the row. Column 0 with one cell gives 0 to 2, and column 79 gives 78 to
        // 79.
        const int32_t first = std::max(col - 1, 0);
        const int32_t last = std::min(col + used + 1, 79);
        EXPECT_EQ(s.view.calls, (std::vector<std::string>{"RegionChanged " + std::to_string(kRow) + " " +
                                                          std::to_string(first) + " " + std::to_string(kRow) + " " +
                                                          std::to_string(last)}));
        const auto changes = s.ImageChanges();
        // One write makes one event, whatever its length, and its cell count covers the widened
        // region: columns 0 to 2 count as 3.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].startRow, kRow);
        EXPECT_EQ(changes[0].startColumn, first);
        EXPECT_EQ(changes[0].cellCount, last - first + 1);
      }
    }
  }
}

// With mask flags, every run length at every kind of column, written or
// filled: each cell written keeps its flags under the mask and takes the
// value's other flags and its colours; no other cell changes.
TEST(DisplayWrites, EveryMaskedRunLengthKeepsTheMaskedFlagsOfEachCell) {
  constexpr int32_t kRow = 3;
  // The colour masks are not zero, yet both colours are expected to be taken whole, so a write or
  // a fill uses the mask for the flags only.
  constexpr CellAttr kMask{0xF00F00F0, 0xFF, 0x0F};
  constexpr CellAttr kValue{0x5A5A5A5A, 0x21, 0x43};
  // The flags differ from column to column, so each cell has its own bits to keep and a result
  // worked out once for the whole run would fail.
  const auto before = [](int32_t row, int32_t c) {
    return CellAttr{0x01234567u * static_cast<uint32_t>(c + 1) ^ static_cast<uint32_t>(row), static_cast<uint8_t>(c),
                    static_cast<uint8_t>(row + c)};
  };
  for (const bool fill : {false, true}) {
    for (const int32_t col : {0, 1, 3, 40, 75, 76, 79}) {
      for (int32_t count = 1; count <= 40; ++count) {
        SCOPED_TRACE(std::string(fill ? "fill" : "write") + ", column " + std::to_string(col) + ", " +
                     std::to_string(count) + " cells");
        DisplayHarness s;
        ScreenImage& image = s.display.Image();
        for (int32_t row = kRow - 1; row <= kRow + 1; ++row)
          for (int32_t c = 0; c < 80; ++c) *image.AttrAt(row, c) = before(row, c);
        const std::u16string text(static_cast<size_t>(count), u'm');
        const int32_t used = std::min(count, 80 - col);
        if (fill)
          s.display.FillRegion(kRow, col, kRow, col + used - 1, u'm', kValue, kMask);
        else
          s.display.WriteString(kRow, col, text.data(), count, kValue, kMask);
        for (int32_t row = kRow - 1; row <= kRow + 1; ++row) {
          for (int32_t c = 0; c < 80; ++c) {
            const CellAttr old = before(row, c);
            const bool written = row == kRow && c >= col && c < col + used;
            // For column 0 of row 3 the old flags are 0x01234567 ^ 3 = 0x01234564. The mask keeps
            // 0x00030060 of them, the value adds 0x0A505A0A, and the cell becomes 0x0A535A6A.
            const CellAttr expected = written ? CellAttr{(old.flags & kMask.flags) | (kValue.flags & ~kMask.flags),
                                                         kValue.colour1, kValue.colour2}
                                              : old;
            ASSERT_EQ(*image.AttrAt(row, c), expected) << "row " << row << " column " << c;
          }
        }
      }
    }
  }
}

// A view that draws and hears of everything but the changed regions.
class ViewWithoutRegions : public RecordingView {
 public:
  bool TakesRegionChanges() const override { return false; }
};

// The watch callback is a plain function without access to the harness, so the names are gathered
// in one static list. The list outlives each harness and has to be cleared by the test that uses
// it.
std::vector<std::u16string>& WatchCalls() {
  static std::vector<std::u16string> calls;
  return calls;
}

uint8_t RecordWatch(const char16_t* name, int32_t, int32_t, int32_t, int32_t, int32_t) {
  WatchCalls().emplace_back(name);
  return 0;
}

// Listeners come and go between the short writes of one word: each write
// is told to exactly those listening when it is made, the clients counted
// by the link or found by asking it.
TEST(DisplayWrites, EachWriteIsToldToExactlyThoseListeningThen) {
  // The word has five letters in columns 10 to 14, and the region reaches from column 9 to column
  // 16.
  const std::string kRegion = "RegionChanged 4 9 4 16";
  // A step changes who listens and then gives what one write must cause. Changes pile up from step
  // to step, so moving or removing one alters what the later ones can expect.
  struct Step {
    const char* name;
    std::function<void(DisplayHarness&, ViewWithoutRegions&)> change;
    std::vector<std::string> viewCalls;
    std::vector<std::string> otherViewCalls;
    size_t imageChanges;
    size_t watchCalls;
  };
  const std::vector<Step> steps = {
      {"the recording view", [](DisplayHarness&, ViewWithoutRegions&) {}, {kRegion}, {}, 0, 0},
      {"the view that draws nothing", [](DisplayHarness& s, ViewWithoutRegions&) { s.display.SetView(nullptr); }, {},
       {}, 0, 0},
      {"a client registers", [](DisplayHarness& s, ViewWithoutRegions&) { s.session.Listen(NEV_IMAGECHANGED); }, {},
       {}, 1, 0},
      {"the client unregisters",
       [](DisplayHarness& s, ViewWithoutRegions&) { s.session.StopListening(NEV_IMAGECHANGED); },
       {},
       {},
       0,
       0},
      {"a region watch over the word",
       [](DisplayHarness& s, ViewWithoutRegions&) { s.display.RegionWatches().Add(u"word", 4, 10, 4, 14, 0, RecordWatch); },
       {},
       {},
       0,
       1},
      {"the watch removed", [](DisplayHarness& s, ViewWithoutRegions&) { s.display.RegionWatches().Remove(u"word"); },
       {}, {}, 0, 0},
      {"a view without regions in update-notify mode 1",
       [](DisplayHarness& s, ViewWithoutRegions& other) {
         // This view takes no regions, so update-notify mode 1 is what makes it hear of the write,
         // through UpdatePending. The recording view, which takes both, gets the region first and
         // the pending update after it.
         s.display.SetView(&other);
         EXPECT_EQ(s.display.HandleMessage(kDispMsgUpdateNotifyMode, 0, 1), 0);
       },
       {},
       {"UpdatePending"},
       0,
       0},
      {"the recording view again", [](DisplayHarness& s, ViewWithoutRegions&) { s.display.SetView(&s.view); },
       {kRegion, "UpdatePending"}, {}, 0, 0},
      {"update-notify mode 0",
       [](DisplayHarness& s, ViewWithoutRegions&) {
         EXPECT_EQ(s.display.HandleMessage(kDispMsgUpdateNotifyMode, 0, 0), 0);
       },
       {kRegion},
       {},
       0,
       0},
      {"a row of double width",
       [](DisplayHarness& s, ViewWithoutRegions&) { s.display.SetLineAttr(4, 4, ql::kLineDoubleWidth); },
       {"RegionChanged 4 0 4 79"},
       {},
       0,
       0},
      {"everyone on a plain row",
       [](DisplayHarness& s, ViewWithoutRegions&) {
         // The step before left row 4 double width, which would widen the region to the whole row.
         // The client and the watch were removed in earlier steps and are added again.
         s.display.SetLineAttr(4, 4, 0);
         s.session.Listen(NEV_IMAGECHANGED);
         s.display.RegionWatches().Add(u"word", 4, 10, 4, 14, 0, RecordWatch);
       },
       {kRegion},
       {},
       1,
       1},
      {"everyone but the view", [](DisplayHarness& s, ViewWithoutRegions& other) { s.display.SetView(&other); }, {},
       {}, 1, 1},
  };
  for (const auto counts : {TestSession::ClientCounts::kGiven, TestSession::ClientCounts::kAsked}) {
    DisplayHarness s(counts);
    ViewWithoutRegions other;
    WatchCalls().clear();
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      SCOPED_TRACE(std::string(step.name) + (counts == TestSession::ClientCounts::kGiven ? ", counted" : ", asked"));
      step.change(s, other);
      // Everything heard so far is dropped after the change and before the write, because a change
      // can itself cause notifications, such as the one from setting a line attribute.
      s.view.calls.clear();
      other.calls.clear();
      s.session.events.clear();
      WatchCalls().clear();
      // Each write differs from the one before, so that a watch sees a change.
      const std::u16string word = u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i));
      s.WriteText(4, 10, word);
      EXPECT_EQ(s.RowText(4), std::u16string(10, u' ') + word);
      EXPECT_EQ(s.view.calls, step.viewCalls);
      EXPECT_EQ(other.calls, step.otherViewCalls);
      EXPECT_EQ(s.ImageChanges().size(), step.imageChanges);
      EXPECT_EQ(WatchCalls().size(), step.watchCalls);
    }
  }
}

// GoogleTest finds this function by its argument type and prints the case's name in messages in
// place of the bytes of the structure.
void PrintTo(const EditCase& editCase, std::ostream* out) { *out << editCase.name; }

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, Case) {
  Screen screen;
  GetParam().run(screen);
}

// The names go directly into the test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Display, Editing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ql::display::test
