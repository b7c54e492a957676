// Screens a program draws with the ibm3151 terminfo entry, read back from
// the display: the cursor motions, the erase and edit capabilities, the
// character attributes by their ESC 4 operation forms, and the acsc line
// characters after smacs.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "term3151harness.h"
#include "testing/tput.h"

namespace ql::term3151::test {
namespace {

using ql::testing::Tput;

std::string Cap(std::string_view capability) { return Tput("ibm3151", capability); }
// Row and column count from 0, as terminfo's cup takes them.
std::string Cup(int32_t row, int32_t column) { return Tput("ibm3151", "cup", row, column); }

// Sgr with its nine parameters, each 0 or 1.
std::string Sgr(int standout, int underline, int reverse, int blink, int dim, int bold, int invis, int protect,
                int altcharset) {
  return Tput("ibm3151", "sgr", standout, underline, reverse, blink, dim, bold, invis, protect, altcharset);
}

// Only the flags are compared; the colours of a cell play no part in these cases.
uint32_t Flags(const Term3151Harness& t, int32_t row, int32_t column) { return t.Attr(row, column).flags; }

// Each entry is a name and a check without captures that gets a fresh harness. Within one check
// the steps share the screen, so the later expectations depend on what the earlier ones left.
const HarnessCase kScreenCases[] = {
    {"cup at several positions, then clear",
     [](Term3151Harness& t) {
       // The c goes to column 78, one short of the last, so writing it cannot wrap or scroll. The
       // d is written last and leaves the cursor at (12, 41).
       t.Feed(Cup(0, 0) + "a" + Cup(5, 10) + "b" + Cup(23, 78) + "c" + Cup(12, 40) + "d");
       EXPECT_EQ(t.Line(0), "a");
       EXPECT_EQ(t.Line(5), std::string(10, ' ') + "b");
       EXPECT_EQ(t.Line(23), std::string(78, ' ') + "c");
       EXPECT_EQ(t.Line(12), std::string(40, ' ') + "d");
       EXPECT_EQ(t.Cursor(), std::make_pair(12, 41));
       t.Feed(Cap("clear"));
       // Line leaves out trailing blanks, so an erased row reads as the empty string.
       for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(t.Line(row), "") << row;
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"cuf1, cub1, cuu1, cud1 and home",
     [](Term3151Harness& t) {
       t.Feed(Cup(5, 5) + Cap("cuf1") + Cap("cuf1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 7));
       t.Feed(Cap("cub1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(5, 6));
       // The motions go on from (5, 6): two rows up give (3, 6), and the column must not change.
       t.Feed(Cap("cuu1") + Cap("cuu1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(3, 6));
       t.Feed(Cap("cud1"));
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 6));
       t.Feed(Cap("home"));
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"el and ed",
     [](Term3151Harness& t) {
       t.Feed(Cup(1, 0) + "first line" + Cup(2, 0) + "second line" + Cup(3, 0) + "third");
       // The erase starts at the cursor's own cell, here the space after "first", and must not run
       // on into row 2.
       t.Feed(Cup(1, 5) + Cap("el"));
       EXPECT_EQ(t.Line(1), "first");
       EXPECT_EQ(t.Line(2), "second line");
       // Unlike el, ed goes on past the end of its row: it removes " line" from row 2 and then all
       // of row 3.
       t.Feed(Cup(2, 6) + Cap("ed"));
       EXPECT_EQ(t.Line(2), "second");
       EXPECT_EQ(t.Line(3), "");
     }},
    {"il1 and dl1",
     [](Term3151Harness& t) {
       // The second Cup(2, 0) is needed because writing "two" left the cursor at column 3. The
       // insertion pushes "two" to row 3 and opens a blank row for "new".
       t.Feed(Cup(1, 0) + "one" + Cup(2, 0) + "two" + Cup(2, 0) + Cap("il1") + "new");
       EXPECT_EQ(t.Line(1), "one");
       EXPECT_EQ(t.Line(2), "new");
       EXPECT_EQ(t.Line(3), "two");
       // Deleting row 1 removes "one", and the rows below move up by one.
       t.Feed(Cup(1, 0) + Cap("dl1"));
       EXPECT_EQ(t.Line(1), "new");
       EXPECT_EQ(t.Line(2), "two");
     }},
    {"dch1, and ich1 (ESC P SP, then BS)",
     [](Term3151Harness& t) {
       t.Feed(Cup(0, 0) + "abcdef" + Cup(0, 2) + Cap("dch1"));
       EXPECT_EQ(t.Line(0), "abdef");
       // The insertion puts a space at column 2 and moves the cursor to 3; the backspace takes it
       // back to 2. X therefore replaces the space instead of the d, and the cursor ends at column
       // 3.
       t.Feed(Cap("ich1") + "X");
       EXPECT_EQ(t.Line(0), "abXdef");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
     }},
    {"bold, rev, smul, blink and invis by their ESC 4 operations, then sgr0",
     [](Term3151Harness& t) {
       // No reset stands between the capabilities, so each adds its attribute to those before it,
       // and the i carries all five. Only sgr0 clears them, for the n.
       t.Feed(Cap("bold") + "B" + Cap("rev") + "r" + Cap("smul") + "u" + Cap("blink") + "b" + Cap("invis") + "i" +
              Cap("sgr0") + "n");
       EXPECT_EQ(t.Line(0), "Brubin");
       EXPECT_EQ(Flags(t, 0, 0), kCellBold);
       EXPECT_EQ(Flags(t, 0, 1), kCellBold | kCellReverse);
       EXPECT_EQ(Flags(t, 0, 2), kCellBold | kCellReverse | kCellUnderline);
       EXPECT_EQ(Flags(t, 0, 3), kCellBold | kCellReverse | kCellUnderline | kCellBlink);
       EXPECT_EQ(Flags(t, 0, 4), kCellBold | kCellReverse | kCellUnderline | kCellBlink | kCellHidden);
       EXPECT_EQ(Flags(t, 0, 5), 0u);
     }},
    {"smul and rmul, smso and rmso",
     [](Term3151Harness& t) {
       // Bold is set once and must survive both pairs: rmul and rmso each take away just the
       // attribute that their partner added.
       t.Feed(Cap("bold") + Cap("smul") + "u" + Cap("rmul") + "n" + Cap("smso") + "s" + Cap("rmso") + "e");
       EXPECT_EQ(Flags(t, 0, 0), kCellBold | kCellUnderline);
       EXPECT_EQ(Flags(t, 0, 1), kCellBold) << "rmul ANDs underline out and keeps bold";
       EXPECT_EQ(Flags(t, 0, 2), kCellBold | kCellReverse);
       EXPECT_EQ(Flags(t, 0, 3), kCellBold);
       EXPECT_EQ(t.Line(0), "unse");
     }},
    {"sgr combinations",
     [](Term3151Harness& t) {
       // Each sgr replaces the whole attribute instead of adding to it: the c is hidden only,
       // without the blink and bold of the b before it. Underline and reverse are parameters 2 and
       // 3, blink 4, bold 6 and invis 7.
       t.Feed(Sgr(0, 1, 1, 0, 0, 0, 0, 0, 0) + "a" + Sgr(0, 0, 0, 1, 0, 1, 0, 0, 0) + "b" +
              Sgr(0, 0, 0, 0, 0, 0, 1, 0, 0) + "c" + Sgr(0, 0, 0, 0, 0, 0, 0, 0, 0) + "d");
       EXPECT_EQ(Flags(t, 0, 0), kCellUnderline | kCellReverse);
       EXPECT_EQ(Flags(t, 0, 1), kCellBlink | kCellBold);
       EXPECT_EQ(Flags(t, 0, 2), kCellHidden);
       EXPECT_EQ(Flags(t, 0, 3), 0u);
       EXPECT_EQ(t.Line(0), "abcd");
     }},
    {"the acsc characters after smacs show the box lines",
     [](Term3151Harness& t) {
       // Each code is an acsc letter with the high bit set; 0xF8, from x, is the vertical line.
       t.Feed(Cap("smacs") + "\xec\xf1\xeb\xf8\xed\xea" + Cap("rmacs"));
       EXPECT_EQ(t.Cells(0, 0, 6), "\u250c\u2500\u2510\u2502\u2514\u2518");
     }},
};

class Term3151TputDrawings : public ::testing::TestWithParam<HarnessCase> {};
TEST_P(Term3151TputDrawings, Case) {
  // A new terminal for each case keeps attributes and character sets from leaking into the next
  // one.
  Term3151Harness t;
  GetParam().check(t);
}
// The case names hold spaces and commas, which gtest does not accept in a test name, so CaseName
// supplies the name to register.
INSTANTIATE_TEST_SUITE_P(Ibm3151Entry, Term3151TputDrawings, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace ql::term3151::test
