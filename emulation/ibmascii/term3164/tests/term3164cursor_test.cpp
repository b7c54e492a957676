// The cursor: the buffer address beside the cursor address, the vertical
// moves at the page's edges by the Scroll setting, line wrap, tabs by
// column with and without stops, moves by field, and the window's edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

// Two tables drive these tests, one fresh terminal to a case. The first feeds host bytes and
// compares the cursor and the text with fixed values. The second names no expected picture: it
// scrolls, records the window, has it drawn again and requires the same cells. Within a case the
// order of feeds matters, because settings, tab stops, fields and the cursor carry over from one
// feed to the next.
const std::string kEsc = "\x1b";

using Properties = TTerm3164Properties;

// Terminal().Cursor() is the position on the page, while t.Cursor() is the one on the display; the
// two differ once the viewport has moved.
const HarnessCase kCursorCases[] = {
    {"ESC X text goes to the buffer address while the cursor address stays; ESC Z moves there",
     [](Term3164Harness& t) {
       // The address bytes carry an offset of 32: '%' is 37 and gives row 5, '*' is 42 and gives
       // column 10.
       t.Feed(At(2, 3) + kEsc + "X%*" + "abc");
       EXPECT_EQ(t.PageRow(5), "          abc");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 3}));
       // Three characters from column 10 leave the buffer address at column 13, where ESC Z then
       // takes the cursor.
       EXPECT_EQ(t.Terminal().Page().buffer, (PagePosition{5, 13}));
       t.Feed(kEsc + "Z");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{5, 13}));
       EXPECT_FALSE(t.Terminal().Page().bufferSeparate);
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 13));
     }},
    {"ESC SP Z ends the buffer address at the cursor; CR returns on the buffer's row",
     [](Term3164Harness& t) {
       // "ab" fills columns 1 and 2 of row 8, CR goes back to column 0 of that row and "c" lands
       // before them. The cursor address is untouched by all of it.
       t.Feed(At(2, 3) + kEsc + "x" + Long(8) + Long(1) + "ab\r" + "c");
       EXPECT_EQ(t.PageRow(8), "cab");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 3}));
       // With the buffer address ended, "d" goes to the cursor at column 3, hence three blanks
       // before it.
       t.Feed(kEsc + " Z" + "d");
       EXPECT_EQ(t.PageRow(2), "   d");
     }},
    {"ESC Y with two control characters still addresses the cursor",
     [](Term3164Harness& t) {
       t.Feed(kEsc + "Y\x01\x02");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       // Dropping the first character of Long(40) leaves the one that addresses row 8. 0x7f less
       // 32 would be column 95, past the 80 columns, and the cursor ends at 79.
       t.Feed(kEsc + "Y" + Long(40).substr(1) + "\x7f");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{8, 79}));
     }},
    {"LF on the last row of a simple page with Scroll OFF wraps to row 0",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"Scroll", Properties::kScrollOff), TE_OK);
       t.Feed(At(23, 0) + "last\n");
       // Only the row wraps: column 4, reached by the four letters, is kept.
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 4}));
       EXPECT_EQ(t.Line(23), "last");
     }},
    {"LF on the last row with Scroll or Loop scrolls the page",
     [](Term3164Harness& t) {
       // The second pass runs on the page the first one scrolled, so "top" is written again to
       // prove that row 0 is pushed out this time too.
       for (int32_t scroll : {Properties::kScrollScroll, Properties::kScrollLoop}) {
         ASSERT_EQ(t.SetInteger(u"Scroll", scroll), TE_OK);
         t.Feed(At(0, 0) + "top" + At(23, 0) + "last\n");
         EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 4})) << scroll;
         EXPECT_EQ(t.Line(22), "last") << scroll;
         EXPECT_EQ(t.Line(23), "") << scroll;
         EXPECT_EQ(t.PageRow(22), "last") << scroll;
         EXPECT_EQ(t.Line(0), "") << scroll;
       }
     }},
    {"VT on the last row with Loop stays on the last row",
     [](Term3164Harness& t) {
       // Scroll is not set here, so this part rests on the terminal's starting value. The column
       // is 5 plus four letters.
       t.Feed(At(23, 5) + "last\v");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 9}));
       EXPECT_EQ(t.Line(23), "     last");
       // With Scroll the page does not scroll either: VT takes the setting's
       // value as its scroll type, and 1 wraps.
       ASSERT_EQ(t.SetInteger(u"Scroll", Properties::kScrollScroll), TE_OK);
       t.Feed(At(23, 5) + "\v");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 5}));
     }},
    {"LineWrap off keeps the cursor in the last column",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"LineWrap", 0), TE_OK);
       t.Feed(At(3, 78) + "xyz");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 79}));
       // "x" takes column 78 and "y" column 79; the cursor cannot go on, so "z" replaces "y".
       EXPECT_EQ(t.PageRow(3), std::string(78, ' ') + "xz");
       EXPECT_EQ(t.PageRow(4), "");
     }},
    {"LineWrap on goes on at the next row",
     [](Term3164Harness& t) {
       t.Feed(At(3, 78) + "xyz");
       EXPECT_EQ(t.PageRow(3), std::string(78, ' ') + "xy");
       EXPECT_EQ(t.PageRow(4), "z");
       // "z" is the character that wrapped, so the cursor stands one past it, in column 1.
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 1}));
     }},
    {"HT by column with no stops goes to the last cell, and from there home",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"TabKey", Properties::kTabByColumn), TE_OK);
       t.Feed(At(4, 4) + "\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 79}));
       t.Feed("\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       // The backward tab mirrors the forward one: from home it goes to the last cell.
       t.Feed(kEsc + "2");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 79}));
     }},
    {"HT and ESC 2 by column tab stops, wrapping at the row's end",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"TabKey", Properties::kTabByColumn), TE_OK);
       // ESC 0 sets a stop at the cursor's column, here 10 and 30; the row it is given on does not
       // matter to later tabs.
       t.Feed(At(0, 10) + kEsc + "0" + At(0, 30) + kEsc + "0");
       t.Feed(At(2, 0) + "\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 10}));
       // The first tab goes from 10 to 30; the second finds no stop to the right and takes the
       // first stop of the next row.
       t.Feed("\t\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 10}));
       t.Feed(kEsc + "2");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 30}));
       // ESC 1 removes the stop at column 30, so from column 12 the next stop is column 10 one row
       // down.
       t.Feed(At(0, 30) + kEsc + "1" + At(5, 12) + "\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{6, 10}));
       // ESC SP 1 removes the remaining stop, and the tab goes to the last cell as it does without
       // stops.
       t.Feed(kEsc + " 1" + "\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 79}));
     }},
    {"ESC 0 does nothing with TabKey Field",
     [](Term3164Harness& t) {
       t.Feed(At(0, 10) + kEsc + "0");
       // TabKey is left at its starting value, which is by field, so no stop may be recorded.
       EXPECT_FALSE(t.Session().Tabs().Any());
     }},
    {"ESC A on the top row of a window over rows 10-33 of a 48-row page goes to row 33",
     [](Term3164Harness& t) {
       // A viewport at row 10 with 24 rows ends at 10 + 24 - 1 = 33, the row the upward move must
       // wrap to.
       t.Feed(Pages({48, 80, 1}) + kEsc + "r" + Long(10) + Long(0));
       ASSERT_EQ(t.Terminal().Page().viewport.row, 10);
       t.Feed(At(10, 7) + kEsc + "A");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{33, 7}));
       // An unchanged viewport shows that the cursor wrapped inside the window rather than
       // scrolling it. On the display it stands on row 33 - 10 = 23.
       EXPECT_EQ(t.Terminal().Page().viewport.row, 10);
       EXPECT_EQ(t.Cursor(), std::make_pair(23, 7));
       t.Feed(kEsc + "B");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{10, 7}));
     }},
    {"ESC C, ESC D and BS wrap at the row's ends and ESC H goes home",
     [](Term3164Harness& t) {
       t.Feed(At(3, 79) + kEsc + "C");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 0}));
       // The first ESC D crosses back from (4, 0) to (3, 79), the second moves one column left.
       t.Feed(kEsc + "D" + kEsc + "D");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 78}));
       t.Feed(kEsc + "H" + "top" + kEsc + "H");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       // BS at home goes up a row that the page's scroll makes, to its end.
       t.Feed("\b");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 79}));
       // "top" has moved from row 0 to row 1, which proves that the page scrolled down.
       EXPECT_EQ(t.Line(1), "top");
     }},
    {"ESC ! M on row 0 by the Scroll setting: Loop stops, Scroll wraps",
     [](Term3164Harness& t) {
       t.Feed(At(0, 4) + kEsc + "!M");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 4}));
       ASSERT_EQ(t.SetInteger(u"Scroll", Properties::kScrollScroll), TE_OK);
       t.Feed(At(0, 4) + kEsc + "!M");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 4}));
       // ESC SP M is the downward counterpart, and with Scroll it wraps from row 23 to row 0.
       t.Feed(kEsc + " M");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 4}));
     }},
    {"CR with AutoLF, LF with ASCII LF ctrl",
     [](Term3164Harness& t) {
       t.Feed(At(3, 4) + "\r");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 0}));
       ASSERT_EQ(t.SetFlag(u"AutoLF", true), TE_OK);
       t.Feed(At(3, 4) + "\r");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 0}));
       // AutoLF changes CR alone: LF still keeps column 4 until ASCIILFCtrl is set.
       t.Feed(At(3, 4) + "\n");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 4}));
       ASSERT_EQ(t.SetFlag(u"ASCIILFCtrl", true), TE_OK);
       t.Feed(At(3, 4) + "\n");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 0}));
     }},
    {"FF with Scroll OFF erases the unprotected cells and goes home",
     [](Term3164Harness& t) {
       t.Feed(At(5, 5) + "text\f");
       // Without Scroll OFF the form feed acts as a line feed: one row down, column 5 + 4 = 9
       // kept, text untouched.
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{6, 9}));
       EXPECT_EQ(t.Line(5), "     text");
       ASSERT_EQ(t.SetInteger(u"Scroll", Properties::kScrollOff), TE_OK);
       t.Feed("\f");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       EXPECT_EQ(t.Line(5), "");
     }},
    {"HT by field goes to the next unprotected field, ESC M to the next line's",
     [](Term3164Harness& t) {
       // Fields at (2, 0) unprotected, (2, 10) protected, (4, 0) unprotected.
       t.Feed(At(2, 0) + Field("@") + At(2, 10) + Field(" B") + At(4, 0) + Field("@"));
       // The field attribute occupies the cell at column 0, so a tab lands on column 1, the
       // field's first data cell.
       t.Feed(At(0, 5) + "\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 1}));
       t.Feed("\t");
       // The protected field at (2, 10) is passed over.
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 1}));
       // From the last field on to the text before the first, which is as
       // unprotected as the last field (DefaultFA).
       t.Feed("\t");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       t.Feed(kEsc + "2");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 1}));
       t.Feed(kEsc + "2");
       // Going backward skips the protected field as well.
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 1}));
       // The start lies inside the protected field of row 2; no unprotected field begins on row 3,
       // so the move ends on row 4.
       t.Feed(At(2, 15) + kEsc + "M");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{4, 1}));
     }},
};

class Term3164CursorMoves : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164CursorMoves, Hold) {
  // A new harness for each case keeps changed settings from reaching the next one.
  Term3164Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Cursor, Term3164CursorMoves, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// The window's cells above the status row: characters, attributes and
// line attributes.
std::string WindowCells(const Term3164Harness& t) {
  std::string out;
  // The loop stops before the status row, whose content may differ without the page's picture
  // being wrong.
  for (int32_t row = 0; row < t.Terminal().StatusRowNumber(); ++row) {
    out += t.Cells(row, 0, t.Columns()) + "|" + std::to_string(t.LineAttr(row)) + "\n";
    for (int32_t column = 0; column < t.Columns(); ++column) {
      // Attributes are compared too, since a scroll can move the characters rightly and leave
      // wrong colours or flags behind.
      const CellAttr a = t.Attr(row, column);
      out += std::to_string(a.flags) + "/" + std::to_string(a.colour1) + "/" + std::to_string(a.colour2) + " ";
    }
    out += "\n";
  }
  return out;
}

// Cases that give only a name and bytes take the default redraw; the transparent one supplies its
// own, since its picture must be drawn in that mode again.
struct PageScrollCase {
  const char* name;
  std::string bytes;
  // What draws the window again from page memory: the view partition
  // selected anew, or transparent mode left and entered again.
  std::string redraw = kEsc + "!qA";
};
// Lets a failing case print its name instead of the raw bytes of the structure.
std::ostream& operator<<(std::ostream& out, const PageScrollCase& c) { return out << c.name; }

// Rows with text in every column, the last row's last character
// scrolling the page up.
std::string FullRows(int32_t rows, int32_t columns) {
  std::string bytes = kEsc + "H" + kEsc + "J";
  for (int32_t row = 0; row < rows; ++row) {
    // Alternating attributes make neighbouring rows differ in more than their letters.
    bytes += At(row, 0) + CharacterAttribute(row % 2 == 0 ? "A" : "H");
    // The letters shift by one a row: row 0 starts with 'a', row 1 with 'b'. Neighbouring rows
    // differ in every column, so a row left in the wrong place is noticed.
    for (int32_t column = 0; column < columns; ++column) bytes += static_cast<char>('a' + (row + column) % 26);
  }
  return bytes;
}

// Most texts start five columns before the page's last one: "vwxyz" fills the row, its "z" scrolls
// the page, and "0123" lands on the new last row. Page sizes and double-size rows vary so that
// whole-row scrolls, partial windows and paired rows are all compared with a redraw.
const PageScrollCase kPageScrollCases[] = {
    {"a repaint's last character", FullRows(24, 80)},
    {"twice, a line feed on the last row after it", FullRows(24, 80) + FullRows(24, 80) + "\n"},
    {"in transparent mode, where blank cells show an image",
     FullRows(24, 80) + At(23, 75) + "\x10\x02" + "vwxyz0123",
     "\x10\x03\x10\x02"},
    {"down, by a backspace at the page's first cell", FullRows(10, 80) + At(0, 0) + "\b"},
    {"a page taller than its window, its last rows shown", Pages({48, 80, 1}) + At(20, 3) + "above" + At(47, 75) +
                                                               "vwxyz0123"},
    {"a page wider than its window", Pages({24, 100, 1}) + At(23, 95) + "vwxyz0123"},
    {"a page smaller than its window", Pages({12, 40, 1}) + At(3, 3) + "text" + At(11, 35) + "vwxyz0123"},
    {"under a row of double width", At(10, 0) + kEsc + " 4" + "wide" + At(23, 75) + "vwxyz0123"},
    {"down under a row of double height", At(1, 0) + kEsc + "!4" + "tall" + At(0, 0) + "\b"},
};

class Term3164PageScroll : public ::testing::TestWithParam<PageScrollCase> {};

TEST_P(Term3164PageScroll, LeavesTheWindowAsPageMemoryDrawsIt) {
  Term3164Harness t;
  t.Feed(GetParam().bytes);
  // The picture must be taken before the redraw, which would paint over whatever the scroll left
  // wrong.
  const std::string scrolled = WindowCells(t);
  t.Feed(GetParam().redraw);
  // Equality means that shifting the display gave the same cells, attributes and line attributes
  // as drawing them anew.
  EXPECT_EQ(scrolled, WindowCells(t));
}

INSTANTIATE_TEST_SUITE_P(Cursor, Term3164PageScroll, ::testing::ValuesIn(kPageScrollCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace ql::term3164::test
