// The screen operations: line feeds and reverse line feeds at the margins
// with their roll modes, moves right across the margins, the window that
// follows the cursor along the 162-column line, protected cells, insert
// and delete, erasing, and the saved states.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "termdgharness.h"

namespace ql::termdg::test {
namespace {

// Rows 0-7 labelled "row 0" to "row 7", the cursor at the last one's end.
std::string LabelledRows() {
  std::string text = "row 0";
  for (int row = 1; row < 8; ++row) text += "\r\nrow " + std::to_string(row);
  return text;
}

// Every row filled with its letter, a-x.
void FillRows(DgHarness& dg) {
  for (int row = 0; row < DGEm::kRows; ++row) {
    // Each row is addressed directly instead of being reached by a line feed, so filling row 23
    // scrolls nothing. The cursor ends in row 23 behind the last letter, and callers set their own
    // position afterwards.
    dg.Terminal().SetCursor(row, 0);
    dg.Feed(std::string(5, static_cast<char>('a' + row)));
  }
}

// ---- line feeds --------------------------------------------------------------

struct LineCase {
  const char* name;
  bool down;
  // Roll mode handed to LineDown or LineUp as an argument; the test leaves the AutoScroll setting
  // alone.
  int32_t mode;
  int32_t fromRow;
  // Expected display cursor, row first and then column.
  std::pair<int32_t, int32_t> cursor;
  // Rows 0, 1 and 23 after the move.
  std::string row0;
  std::string row1;
  std::string row23;
};

class DgLineMoves : public ::testing::TestWithParam<LineCase> {};

TEST_P(DgLineMoves, AtTheMargins) {
  const LineCase& c = GetParam();
  DgHarness dg;
  FillRows(dg);
  // Column 2 is neither a margin nor the end of the text, so the expected cursor also shows that a
  // line move keeps its column.
  dg.Terminal().SetCursor(c.fromRow, 2);
  if (c.down) {
    dg.Terminal().LineDown(1, c.mode);
  } else {
    dg.Terminal().LineUp(1, c.mode);
  }
  EXPECT_EQ(dg.Cursor(), c.cursor);
  EXPECT_EQ(dg.Line(0), c.row0);
  EXPECT_EQ(dg.Line(1), c.row1);
  EXPECT_EQ(dg.Line(23), c.row23);
  EXPECT_EQ(dg.WindowMismatch(), "");
}

// Scrolling down from row 23 drops the a's: row 1 moves to row 0, which reads "bbbbb", and row 23
// comes in blank. Scrolling back from row 0 drops the x's: row 22 moves to row 23, which reads
// "wwwww". Loop and stop move no text, so all three rows keep their letters there and the cursor
// alone tells the two modes apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DgLineMoves,
    ::testing::Values(
        LineCase{"LineFeedLoopsToTheTopMargin", true, TDgProperties::kRollLoop, 23, {0, 2}, "aaaaa", "bbbbb", "xxxxx"},
        LineCase{"LineFeedScrolls", true, TDgProperties::kRollScroll, 23, {23, 2}, "bbbbb", "ccccc", ""},
        LineCase{"LineFeedStops", true, TDgProperties::kRollStop, 23, {23, 2}, "aaaaa", "bbbbb", "xxxxx"},
        LineCase{"ReverseLineFeedScrollsDown", false, TDgProperties::kRollScroll, 0, {0, 2}, "", "aaaaa", "wwwww"},
        LineCase{"ReverseLineFeedGoesToTheBottomMargin", false, TDgProperties::kRollLoop, 0, {23, 2}, "aaaaa",
                 "bbbbb", "xxxxx"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(DgLines, ALineFeedBelowTheWindowScrollsTheWindowsColumns) {
  DgHarness dg;
  dg.Terminal().SetMargins(0, 161);
  // Column 100 lies past the 80 visible columns, so writing there has to move the window off
  // column 0 before the scroll is tried.
  dg.Terminal().SetCursor(23, 100);
  dg.Feed("far");
  ASSERT_GT(dg.Terminal().WindowLeft(), 0);
  dg.Terminal().LineDown(1, TDgProperties::kRollScroll);
  // The text was at row 23, columns 100-102. One scroll takes it to row 22 in the image, and the
  // mismatch check then requires the display to show the same cells through the moved window.
  EXPECT_EQ(dg.Terminal().ImageChar(22, 100), u'f');
  EXPECT_EQ(dg.WindowMismatch(), "");
}

// ---- moving right and left ---------------------------------------------------------

// Once text was written the window stays at column 0 while the margins
// lie within it (before, it starts at the left margin).
TEST(DgColumns, CursorRightAtTheLastMarginColumnGoesOnAtTheLeftMarginOfTheNextLine) {
  DgHarness dg;
  FillRows(dg);
  dg.Terminal().SetMargins(10, 19);
  dg.Terminal().SetCursor(3, 19);
  dg.Terminal().CursorRight(1, TDgProperties::kRollScroll);
  EXPECT_EQ(dg.Cursor(), std::make_pair(4, 10));

  // On the bottom row the wrap needs a new line, so the screen scrolls and the cursor stays in row
  // 23. The letters stand in columns 0-4, outside margins 10-19, and still move up: the scroll
  // takes whole rows.
  dg.Terminal().SetCursor(23, 19);
  dg.Terminal().CursorRight(1, TDgProperties::kRollScroll);
  EXPECT_EQ(dg.Cursor(), std::make_pair(23, 10));
  EXPECT_EQ(dg.Line(0), "bbbbb");
  EXPECT_EQ(dg.Line(23), "");

  // In loop mode the same wrap goes to row 0 without scrolling. Row 0 still reads "bbbbb" from the
  // scroll before, not "ccccc".
  dg.Terminal().SetCursor(23, 19);
  dg.Terminal().CursorRight(1, TDgProperties::kRollLoop);
  EXPECT_EQ(dg.Cursor(), std::make_pair(0, 10));
  EXPECT_EQ(dg.Line(0), "bbbbb");
  EXPECT_EQ(dg.WindowMismatch(), "");
}

TEST(DgColumns, CursorLeftAtTheLeftMarginGoesToTheRightMarginOfTheLineAbove) {
  DgHarness dg;
  // Text comes before the margins so that the window stays at column 0 and display columns equal
  // image columns; otherwise the expected 19 would be counted from the left margin.
  dg.Feed("text");
  dg.Terminal().SetMargins(10, 19);
  dg.Terminal().SetCursor(3, 10);
  dg.Terminal().CursorLeft(1);
  EXPECT_EQ(dg.Cursor(), std::make_pair(2, 19));
  // From the top row the move goes round to the bottom row, column 19. CursorLeft takes no roll
  // mode.
  dg.Terminal().SetCursor(0, 10);
  dg.Terminal().CursorLeft(1);
  EXPECT_EQ(dg.Cursor(), std::make_pair(23, 19));
}

TEST(DgColumns, BeforeAnyTextTheWindowStartsAtTheLeftMargin) {
  DgHarness dg;
  dg.Terminal().SetMargins(10, 19);
  dg.Terminal().SetCursor(3, 19);
  dg.Terminal().CursorRight(1, TDgProperties::kRollScroll);
  EXPECT_EQ(dg.Terminal().WindowLeft(), 10);
  // The cursor is given in display columns: image column 10 less the window's left column 10 is 0.
  EXPECT_EQ(dg.Cursor(), std::make_pair(4, 0));
  EXPECT_EQ(dg.WindowMismatch(), "");
}

// ---- the window ---------------------------------------------------------------------

std::string Numbered(int count) {
  std::string text;
  // The characters run from '!' to 'z' and repeat after 90. None is a blank, so none is lost where
  // a line is read without its trailing blanks, and up to 90 columns a shift by one column changes
  // what is compared.
  for (int i = 0; i < count; ++i) text += static_cast<char>('!' + i % 90);
  return text;
}

TEST(DgWindow, TextPastTheVisibleColumnsMovesTheWindowAlongTheLine) {
  DgHarness dg;
  dg.Terminal().SetMargins(0, 161);
  const std::string text = Numbered(85);
  dg.Feed(text);
  // After 85 characters the cursor is at column 85. To show it in the last of 80 display columns
  // the window starts at 85 - 79 = 6, so the text fills display columns 0-78 and the cursor stands
  // on the blank after it.
  EXPECT_EQ(dg.Terminal().WindowLeft(), 6);
  EXPECT_EQ(dg.Line(0), text.substr(6));
  EXPECT_EQ(dg.Cursor(), std::make_pair(0, 79));
  EXPECT_EQ(dg.ImageLine(0), text);
  EXPECT_EQ(dg.WindowMismatch(), "");
  // Back along the line the window follows the cursor left.
  dg.Terminal().CursorLeft(10);
  // The cursor went from column 85 to 75, still inside window columns 6-85, so the window has no
  // reason to move. The next 75 steps end at column 0, left of the window, and pull it back.
  EXPECT_EQ(dg.Terminal().WindowLeft(), 6);
  dg.Terminal().CursorLeft(75);
  EXPECT_EQ(dg.Terminal().Column(), 0);
  EXPECT_EQ(dg.Terminal().WindowLeft(), 0);
  EXPECT_EQ(dg.Line(0), text.substr(0, 80));
  EXPECT_EQ(dg.WindowMismatch(), "");
}

TEST(DgWindow, WithShowColumn81OffTheWindowWaitsForTheNextCharacter) {
  DgHarness dg;
  dg.Terminal().SetMargins(0, 161);
  dg.Feed(Numbered(80));
  // The 80 characters fill columns 0-79 and the cursor waits at column 80, one past the window,
  // which still starts at 0.
  EXPECT_EQ(dg.Terminal().WindowLeft(), 0);
  EXPECT_EQ(dg.Terminal().Column(), 80);

  DgHarness shown;
  shown.Terminal().Show81 = true;
  shown.Terminal().SetMargins(0, 161);
  shown.Feed(Numbered(80));
  // With Show81 set, the window moves at once to keep column 80 visible: 80 - 79 = 1.
  EXPECT_EQ(shown.Terminal().WindowLeft(), 1);
  EXPECT_EQ(shown.WindowMismatch(), "");
}

// The window's left column at the end of the line, by width.
class DgWindowEnd : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

TEST_P(DgWindowEnd, TheWindowNeverPassesTheLastColumn) {
  DgHarness dg;
  if (GetParam().first == DGEm::kWide) dg.Terminal().SetColumns(DGEm::kWide);
  dg.Terminal().SetMargins(0, 161);
  dg.Terminal().SetCursor(0, 150);
  // Eleven characters from column 150 fill 150-160 and leave the cursor at 161, the last column of
  // the line. The window then starts at 161 - 79 = 82 with 80 columns, or at 161 - 134 = 27 with
  // 135.
  dg.Feed(Numbered(11));
  EXPECT_EQ(dg.Terminal().WindowLeft(), GetParam().second);
  // The window already stands at its limit, so a further move right and a scroll to column 161
  // must both leave it there. The move by -200 checks the other limit, column 0.
  dg.Terminal().MoveWindowBy(50);
  EXPECT_EQ(dg.Terminal().WindowLeft(), GetParam().second);
  dg.Terminal().ScrollWindowTo(161);
  EXPECT_EQ(dg.Terminal().WindowLeft(), GetParam().second);
  EXPECT_EQ(dg.WindowMismatch(), "");
  dg.Terminal().MoveWindowBy(-200);
  EXPECT_EQ(dg.Terminal().WindowLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, DgWindowEnd, ::testing::Values(std::pair{80, 82}, std::pair{135, 27}),
                         [](const ::testing::TestParamInfo<std::pair<int32_t, int32_t>>& info) {
                           return "Columns" + std::to_string(info.param.first);
                         });

TEST(DgWindow, OutsideTheWindowTheCursorIsHidden) {
  DgHarness dg;
  dg.Terminal().SetMargins(0, 161);
  // With horizontal scrolling off the window does not follow the cursor. It stays on columns 0-79,
  // so column 120 is hidden and column 40 is shown.
  dg.Terminal().SetHorizontalScrolling(false);
  dg.Terminal().SetCursor(2, 120);
  dg.Terminal().PlaceCursor(2, 120);
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
  dg.Terminal().SetCursor(2, 40);
  dg.Terminal().PlaceCursor(2, 40);
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
  EXPECT_EQ(dg.Cursor(), std::make_pair(2, 40));
}

// The host's addresses place the display's cursor at the end of its data:
// hidden while the cell lies outside the window, shown where the last
// address left it.
TEST(DgWindow, AnAddressOutsideTheWindowHidesTheCursorAtTheDataEnd) {
  DgHarness dg;
  // The literals are split before each F because a hex escape takes every hex digit that follows
  // it, and F is one: "\x1eF" in one piece would be a single, different escape.
  dg.Feed("\x1e" "FX00:1\x1e" "F]");  // margins 0-161, no scrolling
  // The address is DLE, column, row: column 100 in row 2. The cursor ends at column 103, still
  // outside the window.
  dg.Feed(std::string{'\x10', 100, 2} + "abc");
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
  // Two addresses in one feed: the first is outside the window and the second inside, so the
  // cursor must be judged by the last one, column 40 of row 3.
  dg.Feed(std::string{'\x10', 100, 2} + std::string{'\x10', 40, 3});
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 1);
  EXPECT_EQ(dg.Cursor(), std::make_pair(3, 40));
  // "xy" is written at visible columns 5 and 6 before the address to column 120 hides the cursor.
  // The text must still reach the display.
  dg.Feed(std::string{'\x10', 5, 4} + "xy" + std::string{'\x10', 120, 4});
  EXPECT_EQ(int{dg.Terminal().CursorDetails().visible}, 0);
  EXPECT_EQ(dg.Line(4), "     xy");
}

// ---- protected cells -------------------------------------------------------------------

TEST(DgProtection, TheCursorSkipsProtectedCells) {
  DgHarness dg;
  // SetProtectOn marks the characters written from here on, while SetProtectEnabled puts the marks
  // into force. Protection is enabled after the text so that the form is written first.
  dg.Terminal().SetProtectOn(true);
  dg.Feed("Name:");
  dg.Terminal().SetProtectOn(false);
  dg.Feed("      ");
  dg.Terminal().SetProtectEnabled(true);
  dg.Terminal().SetCursor(0, 0);
  dg.Terminal().SkipProtectedForward(0, 0);
  // "Name:" holds columns 0-4, so the first free cell is column 5.
  EXPECT_EQ(dg.Terminal().Column(), 5);
  dg.Terminal().SetCursor(0, 4);
  dg.Terminal().SkipProtectedBackward(0, 4);
  // Going back from column 4, every cell to the start of the screen is protected, so the search
  // wraps round to the last cell, row 23, column 79.
  EXPECT_EQ(std::make_pair(dg.Terminal().Row(), dg.Terminal().Column()), std::make_pair(23, 79));
}

TEST(DgProtection, InAFullyProtectedRegionTheLandingCellLosesItsProtection) {
  DgHarness dg;
  dg.Terminal().SetMargins(10, 12);
  // Three columns by 24 rows make 72 cells, and the text fills them all. Looping at the end keeps
  // every one of them protected, where a scroll would bring in a blank row and give the skip a
  // free cell.
  dg.Terminal().AutoScroll = TDgProperties::kRollLoop;
  dg.Terminal().SetCursor(0, 10);
  dg.Terminal().SetProtectOn(true);
  dg.Feed(std::string(3 * DGEm::kRows, 'p'));
  dg.Terminal().SetProtectOn(false);
  dg.Terminal().SetProtectEnabled(true);
  dg.Terminal().SetCursor(5, 10);
  dg.Terminal().CursorRight(1, TDgProperties::kRollLoop);
  EXPECT_EQ(dg.Cursor(), std::make_pair(5, 11));
  // The cursor moved from column 10 to 11 and found no free cell anywhere, so cell 11 is opened to
  // let it rest there. Its neighbours on both sides must stay protected.
  EXPECT_EQ(dg.Terminal().ImageCode(5, 11) & kDgProtected, 0u);
  EXPECT_NE(dg.Terminal().ImageCode(5, 12) & kDgProtected, 0u);
  EXPECT_NE(dg.Terminal().ImageCode(5, 10) & kDgProtected, 0u);
}

// ---- insert and delete -------------------------------------------------------------------

TEST(DgEditing, CharactersInsertedAndDeletedReachTheRightMargin) {
  DgHarness dg;
  const std::string full = Numbered(80);
  dg.Terminal().AutoScroll = TDgProperties::kRollStop;
  dg.Feed(full);
  dg.Terminal().SetCursor(0, 78);
  dg.Terminal().DeleteCharacter();
  // The character of column 79 moves to column 78, and column 79 becomes blank, so the line reads
  // as 79 characters.
  EXPECT_EQ(dg.Line(0), full.substr(0, 78) + full.substr(79, 1));
  dg.Terminal().SetCursor(0, 1);
  dg.Terminal().InsertCharacter();
  // The blank goes in at column 1 and the rest moves right by one. What leaves the line at column
  // 79 is the blank the deletion made, so no character is lost.
  EXPECT_EQ(dg.Line(0), full.substr(0, 1) + " " + full.substr(1, 77) + full.substr(79, 1));
  EXPECT_EQ(dg.WindowMismatch(), "");
}

TEST(DgEditing, WithProtectionInsertAndDeleteStayInTheField) {
  DgHarness dg;
  dg.Feed("ab");
  dg.Terminal().SetProtectOn(true);
  dg.Feed("|");
  dg.Terminal().SetProtectOn(false);
  dg.Feed("cd");
  dg.Terminal().SetProtectEnabled(true);
  dg.Terminal().SetCursor(0, 0);
  dg.Terminal().InsertCharacter();
  // The field is columns 0-1, ended by the protected bar. Inserting pushes "b" out of the field
  // instead of into the bar, and "cd" does not move.
  EXPECT_EQ(dg.Line(0), " a|cd");
  dg.Terminal().DeleteCharacter();
  dg.Terminal().DeleteCharacter();
  // Each deletion draws a blank in at the field's end: " a" becomes "a ", then two blanks.
  EXPECT_EQ(dg.Line(0), "  |cd");
}

TEST(DgEditing, LinesInsertedAndDeletedOverTheLineOrWithinTheMargins) {
  DgHarness dg;
  dg.Feed(LabelledRows());
  dg.Terminal().SetCursor(2, 0);
  // The argument chooses what moves: false the whole line, true just the columns within the
  // margins.
  dg.Terminal().InsertLine(false);
  EXPECT_EQ(dg.Line(2), "");
  EXPECT_EQ(dg.Line(3), "row 2");
  dg.Terminal().DeleteLine(false);
  EXPECT_EQ(dg.Line(2), "row 2");
  EXPECT_EQ(dg.Line(8), "");

  // The labels are five characters long, so the five letters cover them completely.
  FillRows(dg);
  dg.Terminal().SetMargins(2, 3);
  dg.Terminal().SetCursor(2, 2);
  dg.Terminal().InsertLine(true);
  // Only columns 2-3 move down. Row 2 gets blanks there and row 3 gets the c's of row 2.
  EXPECT_EQ(dg.Line(2), "cc  c");
  EXPECT_EQ(dg.Line(3), "ddccd");
  dg.Terminal().DeleteLine(true);
  EXPECT_EQ(dg.Line(2), "ccccc");
  EXPECT_EQ(dg.Line(3), "ddddd");
  // The insertion pushed the two x's of columns 2-3 off the bottom. The deletion moves the rest
  // back up and leaves blanks there instead of restoring them.
  EXPECT_EQ(dg.Line(23), "xx  x");
  EXPECT_EQ(dg.WindowMismatch(), "");
}

// Every image cell blank, with the attribute and code of a cleared cell;
// the first cell that is not, else empty.
std::string FirstUncleared(const DgHarness& dg, const CellAttr& blank) {
  // The caller passes the attribute of a cleared cell because the comparison needs one taken
  // before any text was written. The scan covers the image's full width, beyond what the window
  // shows.
  const DGEm& terminal = dg.Terminal();
  for (int32_t row = 0; row < DGEm::kRows; ++row)
    for (int32_t column = 0; column < DGEm::kImageColumns; ++column)
      if (terminal.ImageChar(row, column) != u' ' || terminal.ImageCode(row, column) != 0 ||
          !(terminal.ImageAttr(row, column) == blank))
        return "row " + std::to_string(row) + " column " + std::to_string(column);
  return "";
}

// Rows scrolled, inserted and deleted over the whole line take their cells
// past the window with them, and a form feed after any of it (or after the
// whole image was filled) leaves no cell of the old text behind.
TEST(DgImage, RowsMovedWholeKeepTheirCellsAndAFormFeedClearsEveryOne) {
  DgHarness dg;
  // Taken from a new session, before any attribute is set, as the measure for the form feeds
  // below.
  const CellAttr blank = dg.Terminal().ImageAttr(0, 0);
  dg.Terminal().SetMargins(0, 161);
  for (int row = 0; row < DGEm::kRows; ++row) {
    dg.Terminal().SetCursor(row, 150);
    // The text is underlined and the underline is switched off again after it, so that the moves
    // can be seen to carry attributes along with the characters.
    dg.Feed(std::string("\x14") + std::string(5, static_cast<char>('a' + row)) + "\x15");
  }
  dg.Terminal().SetCursor(23, 0);
  // The two scrolls down drop a and b, and the reverse scroll puts a blank row on top, so c-x
  // stand in rows 1-22. The row inserted at 5 pushes g-x to rows 6-23, and deleting two at row 10
  // removes k and l.
  dg.Terminal().LineDown(2, TDgProperties::kRollScroll);
  dg.Terminal().SetCursor(0, 0);
  dg.Terminal().LineUp(1, TDgProperties::kRollScroll);
  dg.Terminal().SetCursor(5, 0);
  dg.Terminal().InsertLine(false);
  dg.Terminal().SetCursor(10, 0);
  dg.Terminal().DeleteLine(false, 2);
  // From the top: the row scrolled in, c-f, the row inserted, g-j, then
  // m on past the two deleted, and the rows cleared.
  const std::string expected[] = {"", "c", "d", "e", "f", "", "g", "h", "i", "j", "m", "n",
                                  "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "", ""};
  for (int row = 0; row < DGEm::kRows; ++row) {
    const std::string line = dg.ImageLine(row);
    const std::string want = expected[row].empty() ? "" : std::string(150, ' ') + std::string(5, expected[row][0]);
    EXPECT_EQ(line, want) << "row " << row;
  }
  EXPECT_EQ(dg.Terminal().ImageAttr(1, 150).flags & kCellUnderline, kCellUnderline);
  EXPECT_EQ(dg.WindowMismatch(), "");

  dg.Feed("\x0c");
  EXPECT_EQ(FirstUncleared(dg, blank), "");
  dg.Terminal().FillImage(u'E');
  dg.Feed("\x0c");
  EXPECT_EQ(FirstUncleared(dg, blank), "");
  dg.Terminal().SetCursor(7, 3);
  // The underline is left on this time, so the form feed must clear to the plain attribute and not
  // to the one now in force.
  dg.Feed("\x14" "text");
  dg.Terminal().SetCursor(7, 1);
  dg.Terminal().InsertCharacter();
  dg.Feed("\x0c");
  EXPECT_EQ(FirstUncleared(dg, blank), "");
  EXPECT_EQ(dg.WindowMismatch(), "");
}

// ---- erasing ------------------------------------------------------------------------------

TEST(DgErasing, EraseCellsKeepsProtectedCellsWhenAsked) {
  DgHarness dg;
  dg.Terminal().SetProtectOn(true);
  dg.Feed("keep");
  dg.Terminal().SetProtectOn(false);
  dg.Feed("gone\r\nrow 1");
  dg.Terminal().SetProtectEnabled(true);
  // The range is the whole screen, rows 0-23 and columns 0-79. "gone" follows "keep" on row 0 and
  // goes, while the protected "keep" stays.
  dg.Terminal().EraseCells(0, 0, 0, 23, 79, true, false);
  EXPECT_EQ(dg.Line(0), "keep");
  EXPECT_EQ(dg.Line(1), "");
  // With false in place of true the protected cells are erased too, although protection is still
  // enabled.
  dg.Terminal().EraseCells(0, 0, 0, 0, 79, false, false);
  EXPECT_EQ(dg.Line(0), "");
}

TEST(DgErasing, The200ClassErasesOnTheDisplayAndNothingToTheCursorOnTheTopRow) {
  DgHarness dg;
  dg.Set(u"DGpers", 210);
  dg.Feed("abcdefgh\r\nijklmnop");
  dg.Terminal().SetCursor(0, 5);
  dg.Terminal().EraseDisplay(EraseExtent::kFromStart, 0);
  // The cursor is in row 0, column 5, yet even the columns before it keep their text.
  EXPECT_EQ(dg.Line(0), "abcdefgh");
  dg.Terminal().SetCursor(1, 2);
  dg.Terminal().PlaceCursor(1, 2);
  dg.Terminal().EraseDisplay(EraseExtent::kFromStart, 0);
  EXPECT_EQ(dg.Line(0), "");
  // The erase takes in the cursor's own cell: columns 0-2, "ijk", become blank and "lmnop" keeps
  // its place.
  EXPECT_EQ(dg.Line(1), "   lmnop");
  dg.Terminal().EraseLine(EraseExtent::kToEnd, kDgReverse);
  EXPECT_EQ(dg.Line(1), "");
  // The erased cells read as blanks but carry the attribute given to EraseLine, here at the
  // cursor's cell where the erase began.
  EXPECT_EQ(uint32_t{dg.Attr(1, 2).flags}, kCellReverse);
}

// ---- saved states ----------------------------------------------------------------------------

TEST(DgSavedStates, ThreeSavedStatesRestoredGiveTheFirst) {
  DgHarness dg;
  for (const uint32_t attribute : {kDgBlink, kDgUnderline, kDgDim}) {
    // Cleared first so that each saved state holds one attribute alone and the result tells which
    // state was restored.
    dg.Terminal().ClearAttributeBits();
    dg.Terminal().SetAttributeBits(attribute, true);
    dg.Terminal().PushState();
  }
  dg.Terminal().ClearAttributeBits();
  // One call gives back the oldest state, blink, and not the last one pushed, and it drops the
  // other two as well. A maintainer must not take this for an ordinary stack.
  dg.Terminal().PopState();
  EXPECT_EQ(dg.Terminal().CurrentAttribute(), kDgBlink);
  EXPECT_EQ(dg.Terminal().SavedStateCount(), 0);
}

TEST(DgSavedStates, FiveSavedStatesRestoreNothingAndEmptyTheStack) {
  DgHarness dg;
  for (int i = 0; i < 5; ++i) {
    dg.Terminal().SetAttributeBits(kDgReverse, i % 2 == 0);
    dg.Terminal().PushState();
  }
  EXPECT_EQ(dg.Terminal().SavedStateCount(), 5);
  dg.Terminal().ClearAttributeBits();
  // Margins unlike those held in the saved states, so a restored state would show in the left
  // margin as well as in the attribute.
  dg.Terminal().SetMargins(5, 50);
  dg.Terminal().PopState();
  EXPECT_EQ(dg.Terminal().CurrentAttribute(), 0u);
  EXPECT_EQ(dg.Terminal().LeftMargin(), 5);
  EXPECT_EQ(dg.Terminal().SavedStateCount(), 0);
}

TEST(DgSavedStates, AStateHoldsTheMarginsModesAndTerminalMode) {
  DgHarness dg;
  dg.Terminal().SetMargins(4, 60);
  dg.Terminal().SetProtectEnabled(true);
  dg.Terminal().AutoScroll = TDgProperties::kRollLoop;
  dg.Terminal().PushState();
  // Everything the state holds is changed before the restore, so each check below can pass only if
  // PopState brought that value back.
  dg.Terminal().SetMargins(0, 79);
  dg.Terminal().SetProtectEnabled(false);
  dg.Terminal().AutoScroll = TDgProperties::kRollScroll;
  dg.Terminal().ApplyTerminalMode(TDgProperties::kAnsiTerminal);
  dg.Terminal().PopState();
  EXPECT_EQ(dg.Terminal().LeftMargin(), 4);
  EXPECT_EQ(dg.Terminal().RightMargin(), 60);
  EXPECT_TRUE(dg.Terminal().ProtectEnabled());
  EXPECT_EQ(dg.Terminal().AutoScroll, TDgProperties::kRollLoop);
  EXPECT_EQ(dg.Terminal().TerminalMode(), TDgProperties::kDgTerminal);
  // The mode and the table of sequences change together; restoring the mode alone would leave the
  // session reading ANSI sequences.
  EXPECT_EQ(dg.Session().CurrentSequenceTable(), DGEm::kDgTable);
}

}  // namespace
}  // namespace ql::termdg::test
