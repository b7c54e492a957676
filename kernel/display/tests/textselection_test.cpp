// The text selection and the display's selection operations.
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "api/emulationmessages.h"
#include "displaytesting.h"
#include "framework/kernelerrors.h"

namespace ql::display::test {
namespace {

// Gives the selection tests a history to fill and short ways to read the selection and count its
// events. The tests set a selection through the object or through display messages, then compare
// the normalised range with what the session recorded.
class SelectionTest : public DisplayTest {
 protected:
  // Lines "0000" (oldest) to "nnnn" (newest) in the history, which is on.
  void FillHistory(int lines) {
    // Line n of the given count ends up at row n minus that count: with 10 lines, "0000" is row
    // -10 and the newest is row -1.
    display.EnableHistory(true);
    for (int n = 0; n < lines; ++n) LabelledRow(Label(n), 80).AddTo(display.Image().History());
  }
  std::array<int32_t, 5> Range() {
    std::array<int32_t, 5> range{};
    // The order is kind, first row, first column, last row, last column. A kind of -1 stands for
    // no selection.
    if (!display.Selection().GetRange(range[0], range[1], range[2], range[3], range[4])) range[0] = -1;
    return range;
  }
  size_t SelectEvents() const { return session.EventsOf(NEV_TEXTSELECT).size(); }

  // Refers to the display's own selection. The base class is constructed first, so the display
  // exists by the time this is bound.
  TextSelection& selection = display.Selection();
};

TEST_F(SelectionTest, SetNormalisesTheCornersAndReportsOnlyChanges) {
  selection.Set(5, 10, 3, 4, kSelectionStream);
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{1, 3, 4, 5, 10}));
  selection.Set(5, 10, 3, 4, kSelectionRect);
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{2, 3, 4, 5, 10}));
  // Crossing the columns names the same rectangle as before, so no third event follows.
  selection.Set(5, 4, 3, 10, kSelectionRect);
  EXPECT_EQ(SelectEvents(), 2u) << "the same corners again report nothing";
  // The session gets the corners as they were passed, not normalised, with both rows before both
  // columns. Its shape numbers also differ from the kinds in the range: a rectangle is 0 here and
  // 2 there.
  EXPECT_EQ(session.recordedSelections, (std::vector<std::array<int32_t, 5>>{{1, 5, 3, 10, 4}, {0, 5, 3, 10, 4}}));
  // The wParam tells whether a selection exists after the change.
  EXPECT_EQ(session.EventsOf(NEV_TEXTSELECT).back().wParam, 1u);
  selection.Set(0, 0, 0, 0, kSelectionNone);
  EXPECT_EQ(Range()[0], -1);
  EXPECT_EQ(session.EventsOf(NEV_TEXTSELECT).back().wParam, 0u);
  selection.Clear();
  EXPECT_EQ(SelectEvents(), 3u) << "clearing no selection reports nothing";
}

TEST_F(SelectionTest, CornersAreTakenIntoTheScreenAndHistory) {
  selection.Set(-100, -5, 900, 900, kSelectionRect);
  // With the history off the rows stop at 0, so -100 becomes the top of the screen.
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{2, 0, 0, 24, 79}));
  FillHistory(10);
  selection.Set(-100, 3, 2, 3, 7);
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{1, -10, 3, 2, 3})) << "an unknown kind is a stream";
}

TEST_F(SelectionTest, ExtendingMovesTheEndWithinTheImage) {
  FillHistory(3);
  selection.Start(-2, 5, kSelectionStream);
  SelectionDirtyRect dirty{};
  EXPECT_TRUE(selection.ExtendUp(dirty));
  EXPECT_EQ(selection.CurrentRow(), -3);
  EXPECT_FALSE(selection.ExtendUp(dirty)) << "the oldest line";
  EXPECT_TRUE(selection.ExtendDown(dirty));
  EXPECT_TRUE(selection.ExtendDown(dirty));
  EXPECT_EQ(selection.CurrentRow(), -1);
  // The rectangle covers only the last step, from row -2 to row -1, over whole lines. The bottom
  // row is included, while the right edge is one past the last column.
  EXPECT_EQ(std::make_tuple(dirty.top, dirty.bottom, dirty.left, dirty.right), std::make_tuple(-2, -1, 0, 80));
  // The end is already at (-1, 5), so there is no change to report.
  EXPECT_FALSE(selection.ExtendTo(-1, 5, dirty));
  EXPECT_TRUE(selection.ExtendTo(24, 79, dirty));
  // The end stands on the last cell of the screen, where neither a lower row nor a further column
  // is left.
  EXPECT_FALSE(selection.ExtendDown(dirty));
  EXPECT_FALSE(selection.ExtendRight(dirty));
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{1, -2, 5, 24, 79}));
  selection.Clear();
  EXPECT_FALSE(selection.ExtendTo(3, 3, dirty)) << "nothing to extend";
}

TEST_F(SelectionTest, SelectAllByFlags) {
  // Flag 1 takes the screen, 2 the history, and 3 both as one range.
  display.Select(1);
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{1, 0, 0, 24, 79}));
  // Asking for the history alone while it is off drops the screen selection made before.
  display.Select(2);
  EXPECT_EQ(Range()[0], -1) << "the history is off";
  FillHistory(50);
  display.Select(3);
  EXPECT_EQ(Range(), (std::array<int32_t, 5>{1, -50, 0, 24, 79}));
  // Selecting all is recorded with shape 2, although the range itself reads as a stream.
  EXPECT_EQ(session.recordedSelections.back(), (std::array<int32_t, 5>{2, -50, 24, 0, 79}));
  display.Select(0);
  EXPECT_EQ(Range()[0], -1);
  // Each of the four calls repaints once, including the two that leave nothing selected.
  EXPECT_EQ(view.Count("RepaintAll"), 4u);
}

TEST_F(SelectionTest, RegionRecordsSetAndReadTheSelection) {
  // The later position is given first. It reads back in order, from (1, 3) to (2, 70).
  DispSelectionRecord record{24, 2, 70, 1, 3, kSelectionStream};
  EXPECT_EQ(display.SelectRegion(record), TE_OK);
  DispSelectionRecord read{24, 0, 0, 0, 0, 0};
  EXPECT_EQ(display.GetSelect(read), TE_OK);
  EXPECT_EQ(std::make_tuple(read.firstRow, read.firstColumn, read.lastRow, read.lastColumn, read.kind),
            std::make_tuple(1, 3, 2, 70, 1));
  record.kind = kSelectionNone;
  display.SelectRegion(record);
  display.GetSelect(read);
  EXPECT_EQ(read.kind, 0);
}

TEST_F(SelectionTest, IsSelectedTakesInWideCharactersAtTheEdges) {
  // A wide character in columns 9-10 and another in 20-21.
  for (int32_t col : {9, 20}) {
    display.Image().AttrAt(1, col)->flags = ql::kCellDoubleWidth;
    display.Image().AttrAt(1, col + 1)->flags = ql::kCellRightHalf;
  }
  // Columns 10 to 20 cut through both wide characters: 10 is the right half of the first and 20
  // the left half of the second. The selection therefore reaches out to 9 and 21, but no further.
  selection.Set(1, 10, 1, 20, kSelectionRect);
  EXPECT_TRUE(selection.IsSelected(1, 9)) << "left half of the first selected column";
  EXPECT_TRUE(selection.IsSelected(1, 21)) << "right half of the last selected column";
  EXPECT_FALSE(selection.IsSelected(1, 8));
  EXPECT_FALSE(selection.IsSelected(2, 15));
  // A stream takes row 0 from column 50, all of row 1, and row 2 up to column 5.
  selection.Set(0, 50, 2, 5, kSelectionStream);
  EXPECT_TRUE(selection.IsSelected(1, 0));
  EXPECT_TRUE(selection.IsSelected(0, 79));
  EXPECT_FALSE(selection.IsSelected(0, 49));
  EXPECT_FALSE(selection.IsSelected(2, 6));
}

TEST_F(SelectionTest, EmulationMayAdjustTheEnds) {
  // After the size come the mode, then row and column of the first position, then of the second. A
  // missing record and one with another size are both refused.
  CoordinateRecord record{24, 1, 2, 3, 4, 5};
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionStart, 0, 0), TE_FAIL);
  record.size = 20;
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionStart, 0, reinterpret_cast<LPARAM>(&record)), TE_FAIL);
  record.size = 24;
  // Without an answer the start takes the second position.
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionStart, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_EQ(std::make_tuple(record.mode, record.row1, record.col1), std::make_tuple(0, 4, 5));
  record = {24, 1, 2, 3, 4, 5};
  // Without an answer the end is refused while the mode is 1. With mode 0 it takes the first
  // position, (2, 3).
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionEnd, 0, reinterpret_cast<LPARAM>(&record)), TE_FAIL);
  record.mode = 0;
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionEnd, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_EQ(std::make_tuple(record.row2, record.col2), std::make_tuple(2, 3));
  // Once the emulation answers, the record stands as it left it: mode 1 and row 2 are kept, and
  // only the column becomes 77.
  session.emulationAnswers[kEmMsgDisplayToEmulation] = [](WPARAM, void* data) {
    static_cast<CoordinateRecord*>(data)->col1 = 77;
    return 0;
  };
  record = {24, 1, 2, 3, 4, 5};
  EXPECT_EQ(display.HandleMessage(kDispMsgSelectionStart, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_EQ(std::make_tuple(record.mode, record.row1, record.col1), std::make_tuple(1, 2, 77));
}

}  // namespace
}  // namespace ql::display::test
