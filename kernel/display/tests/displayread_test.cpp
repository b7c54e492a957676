// Reading cells across rows and the history, and copying areas and the
// selection as text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api/emulationmessages.h"
#include "displaytesting.h"
#include "framework/kernelerrors.h"

namespace ql::display::test {
namespace {

// Checks how cells come back out of the display, as raw characters with attributes and as text for
// copying. Read and Copy wrap the two calls used most, so that a test can compare plain strings.
// Rows from 0 are the screen and negative rows the history, and a read crosses from one into the
// other. The copy tests then cover trimming, hidden and wide cells, status rows, marked columns
// and selections larger than the screen.
class ReadTest : public DisplayTest {
 protected:
  // Reads `length` cells; the text read, or the error code as text.
  std::u16string Read(int32_t row, int32_t col, uint64_t length) {
    std::u16string text(length, u'?');
    std::vector<CellAttr> attrs(length);
    // DispReadData adds to the count it is given, so it has to start at 0 for the cut below to be
    // right.
    uint64_t count = 0;
    const int32_t result = display.DispReadData(row, col, text.data(), attrs.data(), length, &count);
    // Only the hundreds digit is shown, so a code from 300 to 399 reads as "error 3".
    if (result != TE_OK) return u"error " + std::u16string(1, static_cast<char16_t>(u'0' + result / 100));
    return text.substr(0, count);
  }
  std::u16string Copy(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind, bool trim) {
    std::u16string out;
    display.CopyArea(row1, col1, row2, col2, kind, trim, out);
    return out;
  }
};

TEST_F(ReadTest, ReadsContinueOnTheNextRowAndStopAtTheScreenEnd) {
  WriteText(0, 77, u"xyz");
  WriteText(1, 0, u"AB");
  WriteText(24, 78, u"!?");
  // The z sits in column 79, so the other two cells come from the start of row 1.
  EXPECT_EQ(Read(0, 79, 3), u"zAB");
  // Ten cells are asked for and two are left: running off the end shortens the read, while a start
  // outside the image is an error.
  EXPECT_EQ(Read(24, 78, 10), u"!?");
  EXPECT_EQ(Read(25, 0, 1), u"error 3");
  EXPECT_EQ(Read(-1, 0, 1), u"error 3") << "the history is off";
  EXPECT_EQ(Read(0, 80, 1), u"error 3");
  EXPECT_EQ(Read(0, -1, 1), u"error 3");
  uint64_t count = 5;
  // Both buffers may be null; the four cells are still counted, taking 5 to 9.
  EXPECT_EQ(display.DispReadData(3, 0, nullptr, nullptr, 4, &count), TE_OK);
  EXPECT_EQ(count, 9u) << "the count grows from the caller's value";
}

TEST_F(ReadTest, ReadsReachIntoTheHistory) {
  display.EnableHistory(true);
  for (int n = 0; n < 3; ++n)
    LabelledRow(std::u16string(78, u'.') + Label(n).substr(2), 80).AddTo(display.Image().History());
  WriteText(0, 0, u"screen");
  EXPECT_EQ(Read(-2, 78, 5), u"01...");
  EXPECT_EQ(Read(-1, 78, 8), u"02screen");
  EXPECT_EQ(Read(-3, 0, 1), u".");
  // Three lines are held, which makes -3 the oldest row that can be read.
  EXPECT_EQ(Read(-4, 0, 1), u"error 3");
}

// Rows scrolled into the history read back as they left the screen, with
// their attributes or without them, after the screen rows they left were
// written over: text, runs of blanks and of one character, a control
// character, a wide character's halves, a hidden cell and runs of colours.
TEST_F(ReadTest, ScrolledRowsReadBackAsTheyLeftTheScreen) {
  for (const bool keepAttrs : {true, false}) {
    SCOPED_TRACE(keepAttrs ? "attributes kept" : "attributes not kept");
    display.EnableHistory(true);
    display.SetValue(u"AttrsToHistory", kPropBoolean, &keepAttrs);
    display.ClearRows(0, -1, u' ', ql::kBlankAttr);
    // The second round needs an empty history, or the line count asserted below would be 6 instead
    // of 3.
    display.ClearHistory();
    WriteText(0, 0, u"plain text and blanks");
    WriteText(1, 0, u"xxxxxxxx\x07yyyy", CellAttr{0x10, 3, 4});
    WriteText(1, 30, u"\u4E2D\u6587", CellAttr{ql::kCellDoubleWidth, 1, 2});
    WriteText(2, 0, std::u16string(80, u'-'), CellAttr{0, 6, 0});
    WriteText(2, 5, u"s", CellAttr{ql::kCellHidden, 6, 0});
    const auto rowCells = [&](int32_t row) {
      std::u16string chars(80, u'?');
      std::vector<CellAttr> attrs(80);
      uint64_t count = 0;
      EXPECT_EQ(display.DispReadData(row, 0, chars.data(), attrs.data(), 80, &count), TE_OK);
      return std::make_pair(chars, attrs);
    };
    std::vector<std::pair<std::u16string, std::vector<CellAttr>>> before;
    // The rows are read while still on the screen, since this copy is what the history is compared
    // with.
    for (int32_t row = 0; row < 3; ++row) before.push_back(rowCells(row));

    display.ScrollUp(0, 24, 3, u' ', ql::kBlankAttr);
    // A history line that still took its cells from the screen would now show # in these colours.
    for (int32_t row = 0; row < 25; ++row) WriteText(row, 0, std::u16string(80, u'#'), CellAttr{0x1, 5, 6});

    ASSERT_EQ(display.Image().HistoryLineCount(), 3u);
    for (int32_t row = 0; row < 3; ++row) {
      // Scrolling by three moves screen row 0 to -3, row 1 to -2 and row 2 to -1.
      const auto [chars, attrs] = rowCells(row - 3);
      for (int32_t col = 0; col < 80; ++col) {
        SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << col);
        const CellAttr was = before[row].second[col];
        // The history gives a blank for a hidden cell, such as the s in row 2, column 5, whether
        // or not attributes are kept.
        EXPECT_EQ(chars[col], (was.flags & ql::kCellHidden) ? u' ' : before[row].first[col]);
        // Without attributes a cell takes the history's standard ones, but the right-half flag
        // stays, so the second cell of a wide character can still be told apart.
        const CellAttr expected =
            keepAttrs ? was
                      : CellAttr{ql::kHistoryTextAttr.flags | (was.flags & ql::kCellRightHalf),
                                 ql::kHistoryTextAttr.colour1, ql::kHistoryTextAttr.colour2};
        EXPECT_EQ(attrs[col], expected);
      }
    }
  }
}

TEST_F(ReadTest, CopyAreaTrimsHidesAndMapsCells) {
  WriteText(0, 0, u"ab  ");
  WriteText(1, 0, u"c\u00A0");
  WriteText(1, 2, u"h", CellAttr{ql::kCellHidden, 0, 15});
  WriteText(1, 3, u"W", CellAttr{ql::kCellDoubleWidth, 0, 15});
  WriteText(1, 4, u"W", CellAttr{ql::kCellRightHalf, 0, 15});
  WriteText(1, 5, u"\uE2EA");
  WriteText(2, 0, u"  x");
  // In row 1 the hidden h becomes a blank, the wide W is copied once with its right half left out,
  // and the private-use character is mapped to U+FFDA.
  EXPECT_EQ(Copy(0, 0, 1, 5, kSelectionRect, true), u"ab\r\nc\u00A0 W\uFFDA");
  EXPECT_EQ(Copy(0, 2, 1, 3, kSelectionRect, false), u"  \r\n W");
  // A stream runs from column 78 of row 0 through all of row 1 to column 1 of row 2, so the x in
  // column 2 stays out.
  EXPECT_EQ(Copy(0, 78, 2, 1, kSelectionStream, true), u"\r\nc\u00A0 W\uFFDA\r\n") << "blank rows copy as nothing";
  // The corners have to be swapped as pairs; ordering rows and columns separately would start at
  // column 1 of row 0 and copy the b.
  EXPECT_EQ(Copy(2, 1, 0, 78, kSelectionStream, true), Copy(0, 78, 2, 1, kSelectionStream, true)) << "ordered";
  // Normally the right half adds nothing, but hiding the character must keep its width of two
  // cells.
  display.Image().AttrAt(1, 3)->flags = ql::kCellDoubleWidth | ql::kCellHidden;
  EXPECT_EQ(Copy(1, 3, 1, 4, kSelectionRect, false), u"  ") << "a hidden wide character is two blanks";
  // Corners beyond the screen are taken into it.
  EXPECT_EQ(Copy(-5, -5, 0, 500, kSelectionRect, true), u"ab");
}

TEST_F(ReadTest, AtMost256CellsOfARowAreCopied) {
  display.SetSize(2, 300);
  const std::u16string row(300, u'x');
  // The row has 300 cells and no trimming is asked for, so the missing 44 come from the limit
  // alone.
  WriteText(0, 0, row);
  EXPECT_EQ(Copy(0, 0, 0, 299, kSelectionRect, false), std::u16string(256, u'x'));
}

TEST_F(ReadTest, TheWholeScreenLeavesOutTheEmulationsStatusRows) {
  WriteText(0, 0, u"status");
  WriteText(1, 0, u"body");
  WriteText(24, 0, u"bottom");
  std::u16string out;
  display.CopySelectionOrScreen(true, false, out);
  EXPECT_EQ(out, u"") << "no selection, and not the whole screen";
  // The emulation is asked for its status rows during the copy and answers by filling in the
  // record.
  session.emulationAnswers[kEmMsgScreenCopy] = [](WPARAM, void* data) {
    auto* record = static_cast<ScreenCopyRecord*>(data);
    record->topRows = 1;
    record->bottomRows = 1;
    return 0;
  };
  display.CopySelectionOrScreen(true, true, out);
  std::u16string expected = u"body";
  // Rows 2 to 23 are blank and trimmed to nothing, yet each still adds its line break, 22 in all.
  for (int row = 2; row <= 23; ++row) expected += u"\r\n";
  EXPECT_EQ(out, expected) << "rows 1 to 23";
  session.emulationAnswers[kEmMsgScreenCopy] = [](WPARAM, void* data) {
    static_cast<ScreenCopyRecord*>(data)->topRows = 30;
    return 0;
  };
  // Emptied first, so that the text of the previous copy cannot be taken for this one's result.
  out.clear();
  display.CopySelectionOrScreen(true, true, out);
  EXPECT_EQ(out, u"") << "status rows that fill the screen leave nothing";
  // A selection takes precedence over the whole screen, and the 30 status rows still being
  // answered do not limit it.
  display.Selection().Set(24, 0, 24, 2, kSelectionStream);
  display.CopySelectionOrScreen(true, true, out);
  EXPECT_EQ(out, u"bot");
}

TEST_F(ReadTest, SelectionTableSeparatesMarkedColumnsWithinItsBound) {
  WriteText(0, 0, u"ab|cd");
  WriteText(1, 0, u"|efg");
  // One mark for each cell, at row * 80 + column: 2 is the bar in row 0 and 80 the bar in row 1. A
  // marked cell is copied as a tab in place of its character.
  std::vector<uint32_t> marks(25 * 80, 0);
  marks[2] = 1;
  marks[80] = 1;
  std::vector<char16_t> out(32, u'#');
  EXPECT_EQ(display.GetPrivateClipboardText(out.data(), out.size(), marks.data(), marks.size()), 0u) << "no selection";
  display.Selection().Set(0, 0, 1, 3, kSelectionRect);
  const uint64_t written = display.GetPrivateClipboardText(out.data(), out.size(), marks.data(), marks.size());
  EXPECT_EQ(std::u16string(out.data(), written), u"ab\tc\r\n\tefg\r\n\uFFFF\uFFFF");
  std::fill(out.begin(), out.end(), u'#');
  // Two of the six places are kept for the closing pair of U+FFFF, which leaves four for text; the
  // # after them shows that nothing is written past the bound.
  EXPECT_EQ(display.GetPrivateClipboardText(out.data(), 6, marks.data(), marks.size()), 6u);
  EXPECT_EQ(std::u16string(out.data(), 7), u"ab\tc\uFFFF\uFFFF#") << "cut to the bound, still ended";
  // One place cannot hold the closing pair, so the answer is 0.
  EXPECT_EQ(display.GetPrivateClipboardText(out.data(), 1, marks.data(), marks.size()), 0u);
  // Ten marks reach as far as column 9 of row 0, so the bar in row 1 counts as unmarked and is
  // copied as it is.
  const uint64_t unmarked = display.GetPrivateClipboardText(out.data(), out.size(), marks.data(), 10);
  EXPECT_EQ(std::u16string(out.data(), unmarked), u"ab\tc\r\n|efg\r\n\uFFFF\uFFFF") << "cells without marks";
}

TEST_F(ReadTest, ASelectionLeftBeyondAShrunkScreenIsCopiedWithinIt) {
  display.Selection().Set(0, 0, 24, 79, kSelectionRect);
  // The selection keeps its old corners, 24 and 79, so each copy has to limit them to the 2 by 3
  // cells that remain.
  display.SetSize(2, 3);
  WriteText(1, 0, u"xyz");
  std::u16string text;
  display.CopySelectionOrScreen(false, false, text);
  EXPECT_EQ(text, u"   \r\nxyz");
  std::vector<char16_t> out(32);
  // No marks are passed, so no tabs appear. This form also ends the last row with a line break,
  // which the plain copy above does not.
  const uint64_t written = display.GetPrivateClipboardText(out.data(), out.size(), nullptr, 0);
  EXPECT_EQ(std::u16string(out.data(), written), u"   \r\nxyz\r\n\uFFFF\uFFFF");
}

}  // namespace
}  // namespace ql::display::test
