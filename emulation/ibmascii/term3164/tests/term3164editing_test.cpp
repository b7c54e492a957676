// Writing and editing: a host character over a field's attribute, double
// size rows, erasing, inserting and deleting lines and characters, filling
// to an address, the message marker and the character sets.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "framework/kernelerrors.h"
#include "term3164harness.h"

namespace ql::term3164::test {
namespace {

// Kept as a string of its own because a hex escape takes in every hex digit after it: "\x1b"
// written straight before the B, E or 0 of a sequence would be read as one overlong character.
const std::string kEsc = "\x1b";

using Properties = TTerm3164Properties;

// The row size flag of a page row of the page in hand.
uint8_t RowSize(Term3164Harness& t, int32_t row) { return t.Terminal().Page().rowSizes[static_cast<size_t>(row)]; }

// The names become test names through CaseName, so two that differ only in punctuation would
// clash. A failed ASSERT returns from its lambda alone, which is enough to end the case.
const HarnessCase kEditingCases[] = {
    {"a host character on a field's attribute removes the field and is written",
     [](Term3164Harness& t) {
       t.Feed(At(5, 5) + Field("A"));
       // The page starts with a default field, so defining one field makes two. The new field's
       // marker takes up cell (5, 5), the cell the x is then written to.
       ASSERT_EQ(t.Terminal().Page().fields.count, 2);
       t.Feed(At(5, 5) + "x");
       EXPECT_EQ(t.Terminal().Page().fields.count, 1);
       EXPECT_EQ(t.PageRow(5), "     x");
       // Field("A") had made this cell reverse. With the field gone it falls back to the default
       // field's attribute, no flags and colour 2.
       EXPECT_EQ(t.Attr(5, 6), Attribute(0, 0, 2));
     }},
    {"AB on a double-width row fills four cells and leaves the cursor on the fifth",
     [](Term3164Harness& t) {
       // ESC ! 4 comes before the text, so each character takes two cells as it is written: A has
       // columns 0 and 1, B has 2 and 3, and the cursor ends on 4.
       t.Feed(At(2, 0) + kEsc + "!4" + "AB");
       EXPECT_EQ(RowSize(t, 2), kRowDoubleWidth);
       EXPECT_EQ(t.PageRow(2), "A B");
       // The right half of a wide character is a written space, not 0. PageRow shows both alike,
       // so page memory is read directly.
       EXPECT_EQ(t.Terminal().Memory().Char(t.Terminal().CellOf(2, 1)), u' ');
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 4}));
       // The display shows each character once on a line of double width.
       EXPECT_EQ(t.Line(2), "AB");
       EXPECT_EQ(t.LineAttr(2) & kLineDoubleWidth, kLineDoubleWidth);
       // The display counts characters where page memory counts cells: page column 4 is display
       // column 4 / 2 = 2.
       EXPECT_EQ(t.Cursor(), std::make_pair(2, 2));
       // Back to normal: the left halves close up.
       t.Feed(kEsc + " 4");
       EXPECT_EQ(t.PageRow(2), "AB");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 2}));
       EXPECT_EQ(t.LineAttr(2) & kLineWideMask, 0);
     }},
    {"ESC ! 4 in an 80-column window of a 132-column screen does nothing",
     [](Term3164Harness& t) {
       // The window covers 80 of the screen's 132 columns. The refused command must leave both the
       // size flag and the text as they were.
       ASSERT_EQ(t.SetInteger(u"SizeMode", Properties::kSize132x24), TE_OK);
       t.Feed(Layout(1, {24, 80}) + "text" + kEsc + "!4");
       EXPECT_EQ(RowSize(t, 0), 0);
       EXPECT_EQ(t.PageRow(0), "text");
     }},
    {"double height on the last row of a simple page scrolls the page first",
     [](Term3164Harness& t) {
       // No row lies below 23 to be the lower half, so the page moves up by one: "tall" goes to
       // row 22, rows 22 and 23 become the pair, and "first" leaves the page at the top.
       t.Feed(At(0, 0) + "first" + At(23, 0) + "tall" + kEsc + "\"4");
       EXPECT_EQ(RowSize(t, 22), kRowDoubleHeight);
       EXPECT_EQ(RowSize(t, 23), kRowDoubleHeight);
       EXPECT_EQ(t.PageRow(22), "tall");
       EXPECT_EQ(t.Terminal().Cursor().row, 22);
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.LineAttr(22) & kLineDoubleHeightTop, kLineDoubleHeightTop);
       EXPECT_EQ(t.LineAttr(23) & kLineDoubleHeightBottom, kLineDoubleHeightBottom);
       // The cursor moving down leaves the pair from its lower half.
       t.Feed(At(21, 0) + kEsc + "B");
       // ESC B from row 21 enters the pair on its upper row. Addressing row 23 directly also ends
       // on row 22, so neither way rests on the lower half.
       EXPECT_EQ(t.Terminal().Cursor().row, 22);
       t.Feed(At(23, 3));
       EXPECT_EQ(t.Terminal().Cursor().row, 22);
     }},
    {"double height on the last row elsewhere fails",
     [](Term3164Harness& t) {
       // A field makes the page formatted: it no longer scrolls.
       t.Feed(At(10, 0) + Field("@") + At(23, 0) + "tall" + kEsc + "\"4");
       // A refusal changes nothing: a scroll made before the refusal would move "tall" to row 22,
       // and a half-made pair would show as a size flag.
       EXPECT_EQ(RowSize(t, 23), 0);
       EXPECT_EQ(RowSize(t, 22), 0);
       EXPECT_EQ(t.PageRow(23), "tall");
       ASSERT_EQ(t.SetInteger(u"Scroll", Properties::kScrollOff), TE_OK);
       // ESC L clears the page for the second try, which runs with Scroll off, the other condition
       // under which the page does not move up.
       t.Feed(kEsc + "L" + At(23, 0) + "tall" + kEsc + "\"4");
       EXPECT_EQ(RowSize(t, 23), 0);
     }},
    {"double height in the middle makes the next row the lower half; normal blanks it",
     [](Term3164Harness& t) {
       t.Feed(At(4, 0) + "big" + At(5, 0) + "lost" + At(6, 0) + "stays" + At(4, 0) + kEsc + "\"4");
       EXPECT_EQ(RowSize(t, 4), kRowDoubleHeight);
       EXPECT_EQ(RowSize(t, 5), kRowDoubleHeight);
       // The lower half holds no text of its own, so what row 5 had is dropped. Going back to
       // normal frees the row but does not bring "lost" back.
       EXPECT_EQ(t.PageRow(5), "");
       EXPECT_EQ(t.PageRow(6), "stays");
       t.Feed(kEsc + " 4");
       EXPECT_EQ(RowSize(t, 5), 0);
       EXPECT_EQ(t.PageRow(4), "big");
       EXPECT_EQ(t.PageRow(5), "");
       EXPECT_EQ(t.PageRow(6), "stays");
     }},
    {"ESC I, ESC J and ESC K on an unformatted page",
     [](Term3164Harness& t) {
       t.Feed(At(1, 0) + "one two" + At(2, 0) + "three" + At(3, 0) + "four");
       t.Feed(At(1, 3) + kEsc + "I");
       EXPECT_EQ(t.Line(1), "one");
       EXPECT_EQ(t.Line(2), "three");
       // ESC J goes on from the cursor to the end of the page and leaves the cursor in place. ESC
       // K below takes the whole page and homes the cursor.
       t.Feed(At(2, 2) + kEsc + "J");
       EXPECT_EQ(t.Line(2), "th");
       EXPECT_EQ(t.Line(3), "");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{2, 2}));
       t.Feed(kEsc + "K");
       EXPECT_EQ(t.Line(1), "");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
     }},
    {"ESC K erases the unprotected fields only",
     [](Term3164Harness& t) {
       t.Feed(At(1, 0) + Field("@") + "open" + At(1, 10) + Field(" B") + "fixed" + At(1, 20) + Field("@") + "more");
       t.Feed(kEsc + "K");
       // The protected field's marker stands at column 10 and reads as a space, so "fixed" starts
       // at column 11. "open" and "more" are gone, being in unprotected fields.
       EXPECT_EQ(t.PageRow(1), "           fixed");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       // ESC I in a protected field says so, without the bell.
       t.Feed(At(1, 10) + kEsc + "I");
       EXPECT_EQ(t.StatusLine().substr(13, 11), "WRONG PLACE");
       EXPECT_EQ(t.Bells(), 0);
       EXPECT_EQ(t.PageRow(1), "           fixed");
     }},
    {"ESC L clears the page, ESC ! L clears every page and the tab stops",
     [](Term3164Harness& t) {
       ASSERT_EQ(t.SetInteger(u"TabKey", Properties::kTabByColumn), TE_OK);
       // The partition gets two pages. ESC 0 sets a tab stop at column 8, where "page one" also
       // starts, and ESC p B turns to the second page, so the ESC L given there must spare the
       // first.
       t.Feed(Pages({24, 80, 2}) + At(0, 8) + kEsc + "0" + "page one" + kEsc + "pB" + "page two" + kEsc + "L");
       EXPECT_EQ(t.PageRow(0), "");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
       t.Feed(kEsc + "pA");
       EXPECT_EQ(t.PageRow(0), "        page one");
       EXPECT_EQ(t.Line(0), "        page one");
       t.Feed(kEsc + "!L");
       EXPECT_EQ(t.Line(0), "");
       // ESC ! L takes contents and tab stops but not the layout: the partition still has the two
       // pages it was given.
       EXPECT_EQ(t.Terminal().PartitionAt(0).pageCount, 2);
       EXPECT_FALSE(t.Session().Tabs().Any());
     }},
    {"ESC N and ESC O insert and delete lines of an unformatted page",
     [](Term3164Harness& t) {
       // The insertion at row 1 pushes "b" to row 2 and "z" off the end of the page. The cursor
       // goes from column 5 to column 0.
       t.Feed(At(0, 0) + "a" + At(1, 0) + "b" + At(23, 0) + "z" + At(1, 5) + kEsc + "N");
       EXPECT_EQ(t.Line(1), "");
       EXPECT_EQ(t.Line(2), "b");
       EXPECT_EQ(t.Line(23), "");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{1, 0}));
       // The first ESC O removes the blank row and brings "b" back to row 1; the second removes
       // "b" itself. Row 23 stays blank, since "z" was not kept.
       t.Feed(kEsc + "O" + kEsc + "O");
       EXPECT_EQ(t.Line(0), "a");
       EXPECT_EQ(t.Line(1), "");
       EXPECT_EQ(t.PageRow(23), "");
     }},
    {"ESC N inside a field moves the field's rows; on its first row WRONG PLACE",
     [](Term3164Harness& t) {
       // A field over rows 2 to 5, then one from (6, 0).
       t.Feed(At(2, 0) + Field("@") + At(6, 0) + Field(" B") + "after");
       // Only rows 3 to 5 move: "three" goes to row 4 and "five" drops out at the field's end
       // instead of running into the protected field on row 6.
       t.Feed(At(3, 0) + "three" + At(5, 0) + "five" + At(3, 2) + kEsc + "N");
       EXPECT_EQ(t.PageRow(3), "");
       EXPECT_EQ(t.PageRow(4), "three");
       EXPECT_EQ(t.PageRow(5), "");
       EXPECT_EQ(t.PageRow(6), " after");
       // Row 2 holds the field's marker, and shifting that row would carry the marker along.
       t.Feed(At(2, 3) + kEsc + "N");
       EXPECT_EQ(t.StatusLine().substr(13, 11), "WRONG PLACE");
       EXPECT_EQ(t.Bells(), 0);
     }},
    {"ESC N and ESC O on row 0 keep the field attributes standing there",
     [](Term3164Harness& t) {
       // The last field runs from (0, 17) to the page's end: row 0 is its
       // first row, where lines may go in, but the row holds two markers.
       t.Feed(At(0, 7) + Field("@") + At(0, 17) + Field("@") + "text" + At(1, 0) + "below" + At(0, 20) + kEsc + "N");
       EXPECT_EQ(t.StatusLine().substr(13, 11), "WRONG PLACE");
       EXPECT_EQ(t.PageRow(0), "                  text");
       EXPECT_EQ(t.PageRow(1), "below");
       t.Feed(At(0, 20) + kEsc + "O");
       EXPECT_EQ(t.PageRow(1), "below");
       // The default field and the two defined here. Both refused commands must leave the table in
       // step with the markers on row 0.
       EXPECT_EQ(t.Terminal().Page().fields.count, 3);
       // Defined again where its marker still is, a field is replaced.
       t.Feed(At(0, 7) + Field("A"));
       EXPECT_EQ(t.Terminal().Page().fields.count, 3);
     }},
    {"ESC I on a field's attribute erases after it",
     [](Term3164Harness& t) {
       t.Feed(At(1, 0) + Field("@") + "text" + At(1, 0) + kEsc + "I");
       EXPECT_EQ(t.PageRow(1), "");
       // The erasing starts one cell after the cursor when that cell is a marker; otherwise the
       // table would list a field whose marker is gone.
       EXPECT_NE(t.Terminal().Memory().Code(t.Terminal().CellOf(1, 0)) & kCodeFieldMarker, 0u);
       EXPECT_EQ(t.Terminal().Page().fields.count, 2);
     }},
    {"ESC P shifts the row; on a full row it fails",
     [](Term3164Harness& t) {
       t.Feed(At(0, 0) + "abc" + At(0, 1) + kEsc + "PX");
       EXPECT_EQ(t.Line(0), "aXbc");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 2}));
       // On an empty cell the character is simply written.
       t.Feed(At(0, 10) + kEsc + "PY");
       EXPECT_EQ(t.Line(0), "aXbc      Y");
       // Without wrap a shift on a full row would lose its last character, so ESC P is refused and
       // row and cursor stay unchanged. The next case leaves LineWrap at its default.
       ASSERT_EQ(t.SetInteger(u"LineWrap", 0), TE_OK);
       t.Feed(At(1, 0) + std::string(80, 'f') + At(1, 5) + kEsc + "PZ");
       EXPECT_EQ(t.Line(1), std::string(80, 'f'));
       EXPECT_EQ(t.PageRow(2), "");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{1, 5}));
     }},
    {"ESC P with line wrap shifts into the next row",
     [](Term3164Harness& t) {
       // Z goes in at column 5 and row 1 stays 80 characters long (5 + 1 + 74). The f pushed out
       // of column 79 enters row 2 at column 0 and moves "g" to column 1.
       t.Feed(At(1, 0) + std::string(80, 'f') + At(2, 0) + "g" + At(1, 5) + kEsc + "PZ");
       EXPECT_EQ(t.Line(1), "fffffZ" + std::string(74, 'f'));
       EXPECT_EQ(t.Line(2), "fg");
     }},
    {"ESC Q closes up the row",
     [](Term3164Harness& t) {
       t.Feed(At(0, 0) + "abcdef" + At(0, 2) + kEsc + "Q");
       EXPECT_EQ(t.Line(0), "abdef");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 2}));
     }},
    {"ESC z with the target before the cursor fills up to the page's last cell",
     [](Term3164Harness& t) {
       // The target (2, 0) lies before the cursor, so the page's last cell takes its place.
       // Columns 70 to 79 of row 22 make 10 stars and row 23 gets 79, for the end cell itself is
       // not filled but takes the cursor.
       t.Feed(At(22, 70) + kEsc + "z" + Long(2) + Long(0) + "*");
       EXPECT_EQ(t.Line(22), std::string(70, ' ') + std::string(10, '*'));
       EXPECT_EQ(t.Line(23), std::string(79, '*'));
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{23, 79}));
       // A target after the cursor: up to it.
       t.Feed(At(3, 2) + kEsc + "z" + Long(3) + Long(6) + "-");
       // The target is left out here too: from column 2 up to column 6 makes 4 dashes.
       EXPECT_EQ(t.Line(3), "  ----");
       EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{3, 6}));
     }},
    {"ESC z refuses a control fill character and a formatted page",
     [](Term3164Harness& t) {
       t.Feed(At(3, 2) + kEsc + "z" + Long(3) + Long(6) + "\x01");
       EXPECT_EQ(t.PageRow(3), "");
       // The same sequence with a proper fill character, so that the field on row 5 is the one
       // reason left to refuse it.
       t.Feed(At(5, 0) + Field("@") + At(3, 2) + kEsc + "z" + Long(3) + Long(6) + "-");
       EXPECT_EQ(t.PageRow(3), "");
     }},
    {"a second ESC E removes the first marker",
     [](Term3164Harness& t) {
       const Term3164Ex& terminal = t.Terminal();
       t.Feed(At(0, 0) + kEsc + "E" + At(3, 3) + kEsc + "E");
       // The first marker's cell goes back to 0, as if never written, so the page holds one marker
       // at a time.
       EXPECT_EQ(terminal.Memory().Char(terminal.CellOf(0, 0)), 0);
       EXPECT_EQ(terminal.Memory().Char(terminal.CellOf(3, 3)), 0x12);
       EXPECT_NE(terminal.Memory().Code(terminal.CellOf(3, 3)) & kCodeGraphic, 0u);
       EXPECT_EQ(terminal.Cursor(), (PagePosition{3, 4}));
       // The marker is kept in page memory alone; the display has a blank in its cell.
       EXPECT_EQ(t.Char(3, 3), u' ');
     }},
    {"ESC > A and ESC < A select special graphics; ESC < @ ASCII again",
     [](Term3164Harness& t) {
       t.Feed(kEsc + "<A" + "lqk" + kEsc + "<@" + "lqk");
       EXPECT_EQ(t.Line(0), "┌─┐lqk");
       // The graphic flag is stored with each cell, so the return to ASCII leaves the line
       // characters already written as they are.
       EXPECT_NE(t.Terminal().Memory().Code(t.Terminal().CellOf(0, 0)) & kCodeGraphic, 0u);
       EXPECT_EQ(t.Terminal().Memory().Code(t.Terminal().CellOf(0, 3)) & kCodeGraphic, 0u);
     }},
    {"vertical write goes down the column, wrapping to row 0",
     [](Term3164Harness& t) {
       // Column 4 is filled at rows 22, 23 and then 0. ESC ! ; ends vertical writing with the
       // cursor already on row 1, which is where d goes.
       t.Feed(At(22, 4) + kEsc + "!:" + "abc" + kEsc + "!;" + "d");
       EXPECT_EQ(t.PageRow(22), "    a");
       EXPECT_EQ(t.PageRow(23), "    b");
       EXPECT_EQ(t.PageRow(0), "    c");
       EXPECT_EQ(t.PageRow(1), "    d");
     }},
};

class Term3164Editing : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(Term3164Editing, Holds) {
  Term3164Harness t;
  GetParam().check(t);
}

// Test names may hold only letters, digits and underscores, so the sentences that name the cases
// have to be converted.
INSTANTIATE_TEST_SUITE_P(Editing, Term3164Editing, ::testing::ValuesIn(kEditingCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace ql::term3164::test
