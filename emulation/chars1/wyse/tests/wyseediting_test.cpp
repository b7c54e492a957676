// Clearing, erasing, insertion and deletion of characters, lines and
// column cells, inside protected fields and around locked lines, the
// rectangle fills and boxes, and far corners outside the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/cellattr.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";
// Protected text at the cursor: write protect on around it.
std::string Protected(const std::string& text) { return kEsc + ")" + text + kEsc + "("; }

struct EditCase {
  const char* name;
  std::string bytes;
  // Page lines 0 to 3 as page memory then holds them.
  std::vector<std::string> lines;
};

class WyseEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(WyseEditing, LeavesTheLinesAsTheTerminalDoes) {
  const EditCase& c = GetParam();
  WyseHarness wyse;
  wyse.Feed(c.bytes);
  for (size_t line = 0; line < c.lines.size(); ++line) {
    EXPECT_EQ(PageLine(wyse.Terminal(), static_cast<int32_t>(line)), c.lines[line]) << "line " << line;
    EXPECT_EQ(wyse.DataLine(static_cast<int32_t>(line)), c.lines[line]) << "shown line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WyseEditing,
    ::testing::Values(
        EditCase{"InsertCharacter", "abc" + At(0, 1) + kEsc + "Q", {"a bc"}},
        // At the last column the cell becomes a space and its character is
        // lost.
        EditCase{"InsertCharacterAtTheLastColumn",
                 At(0, 77) + "xyz" + At(0, 79) + kEsc + "Q" + At(1, 0) + "next",
                 {std::string(77, ' ') + "xy", "next"}},
        EditCase{"DeleteCharacter", "abcd" + At(0, 1) + kEsc + "W", {"acd"}},
        // In protect mode ESC W pulls the rest of the field left and blanks
        // its last cell; what follows the field stays.
        EditCase{"DeleteCharacterInAField",
                 Protected("PPPPP") + "abcde" + Protected("PPPPP") + "xyz" + kEsc + "&" + At(0, 6) + kEsc + "W",
                 {"PPPPPacde PPPPPxyz"}},
        EditCase{"InsertCharacterInAField",
                 Protected("PPPPP") + "abcde" + Protected("PPPPP") + "xyz" + kEsc + "&" + At(0, 6) + kEsc + "Q",
                 {"PPPPPa bcdPPPPPxyz"}},
        EditCase{"InsertLine", "one\r\ntwo\r\nthree" + At(1, 2) + kEsc + "E", {"one", "", "two", "three"}},
        EditCase{"DeleteLine", "one\r\ntwo\r\nthree" + At(1, 2) + kEsc + "R", {"one", "three", ""}},
        EditCase{"NoLineInsertedInProtectMode", "one\r\ntwo" + kEsc + "&" + At(0, 0) + kEsc + "E", {"one", "two"}},
        EditCase{"EraseToTheEndOfTheLine", "abcdef\r\nghi" + At(0, 2) + kEsc + "T", {"ab", "ghi"}},
        // Protect-aware and stopping at the first protected cell.
        EditCase{"EraseLineStopsAtAProtectedCell",
                 "abc" + Protected("P") + "def" + kEsc + "&" + At(0, 0) + kEsc + "T", {"   Pdef"}},
        EditCase{"EraseToTheEndOfThePageSkipsProtectedCells",
                 "abc" + Protected("P") + "def\r\nghi" + kEsc + "&" + At(0, 1) + kEsc + "Y", {"a  P", ""}},
        // ESC , protects every cell: after ESC & the erase finds nothing.
        EditCase{"EraseOfAProtectedScreenErasesNothing",
                 kEsc + "," + Protected("abc") + kEsc + "&" + "\x1e" + kEsc + "T" + kEsc + "Y", {"abc"}},
        EditCase{"ClearScreenKeepsProtectedCellsInProtectMode",
                 "ab" + Protected("P") + "cd" + kEsc + "&" + "\x1a", {"  P"}},
        EditCase{"ClearScreenClearsAllOutsideProtectMode", "ab" + Protected("P") + "cd\x1a", {""}},
        EditCase{"ClearWithACharacter", kEsc + ".x", {std::string(80, 'x')}},
        EditCase{"ClearUnprotectedRemovesProtection", "ab" + Protected("P") + kEsc + "&" + kEsc + "+", {""}},
        EditCase{"ClearAll", "abc\r\ndef" + kEsc + "*", {"", ""}},
        EditCase{"EraseLineUnprotected", "abc" + Protected("P") + "def" + kEsc + "&" + At(0, 1) + kEsc + "cO",
                 {"a  P"}},
        EditCase{"EraseLineToProtected", "abc" + Protected("P") + "def" + kEsc + "&" + At(0, 1) + kEsc + "cR",
                 {"a  Pdef"}},
        EditCase{"ErasePageToProtected", "abc\r\nd" + Protected("P") + "ef" + kEsc + "&" + At(0, 1) + kEsc + "cP",
                 {"a", " P" + std::string("ef")}},
        EditCase{"FillColumn", "abc\r\ndef" + At(0, 1) + kEsc + "cI*", {"a*c", "d*f", " *", " *"}},
        EditCase{"InsertColumnCell", "abc\r\ndef" + At(1, 1) + kEsc + "cM", {"a bc", "d ef"}},
        EditCase{"DeleteColumnCell", "abc\r\ndef" + At(1, 1) + kEsc + "cJ", {"ac", "df"}},
        EditCase{"ProtectColumn", "abc\r\ndef" + At(1, 1) + kEsc + "V", {"abc", "d f", "", ""}},
        EditCase{"FillRectangle", At(1, 1) + kEsc + "cF" + char(0x20 + 2) + char(0x20 + 3) + "#",
                 {"", " ###", " ###", ""}},
        EditCase{"FillRectangleSkipsProtectedCells",
                 At(1, 2) + Protected("P") + kEsc + "&" + At(1, 1) + kEsc + "cF" + char(0x20 + 2) + char(0x20 + 3) +
                     "#",
                 {"", " #P#", " ###", ""}},
        EditCase{"FillRectangleOfEveryCell",
                 At(1, 2) + Protected("P") + kEsc + "&" + At(1, 1) + kEsc + "cH" + char(0x20 + 2) + char(0x20 + 3) +
                     "#",
                 {"", " ###", " ###", ""}},
        // The far corner above and left of the cursor draws the same box.
        EditCase{"BoxToTheFarCorner", At(0, 0) + kEsc + "cG" + char(0x20 + 2) + char(0x20 + 3),
                 {"┌──┐", "│  │", "└──┘", ""}},
        EditCase{"BoxWithTheCornersSwapped", At(2, 3) + kEsc + "cG" + char(0x20) + char(0x20),
                 {"┌──┐", "│  │", "└──┘", ""}},
        EditCase{"BoxOfAWidthAndHeight", At(0, 0) + kEsc + "cN" + char(0x20 + 3) + char(0x20 + 2),
                 {"┌──┐", "│  │", "└──┘", ""}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// While write protect is on a clear paints protected cells in the
// write-protect attribute, on the page and on the screen.
TEST(WyseEditingClears, AWriteProtectedClearPaintsProtectedCells) {
  WyseHarness wyse;
  wyse.Feed("\x1b)\x1a");
  EXPECT_EQ(wyse.Terminal().CodeAt(10, 10), kCodeProtected | kCodeDim);
  EXPECT_EQ(wyse.DataAttr(10, 10).flags, kCellDim);
  EXPECT_EQ(wyse.DataAttr(23, 79).flags, kCellDim);
  wyse.Feed("\x1b(\x1b+");
  EXPECT_EQ(wyse.Terminal().CodeAt(10, 10), 0u);
  EXPECT_EQ(wyse.DataAttr(10, 10).flags, 0u);
}

// A clear with a message mark keeps the mark's code in page memory and
// shows it as the character set does, as a redraw of the page would.
TEST(WyseEditingClears, AClearWithAMessageMarkShowsItThroughTheSet) {
  for (const char mark : {'\x02', '\x03'}) {
    WyseHarness wyse;
    wyse.Feed("text" + kEsc + "." + mark);
    EXPECT_EQ(wyse.Terminal().Memory().Char(wyse.Terminal().PageStartOf(0) + 5 * 80 + 5), static_cast<char16_t>(mark));
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{23, 79}})
      EXPECT_EQ(wyse.DataChar(row, column), wyse.Session().TranslateChar(static_cast<char16_t>(mark)))
          << static_cast<int>(mark) << " at " << row << "," << column;
  }
}

TEST(WyseEditingLines, InsertLineOnTheLastLineReplacesItWithABlankLine) {
  WyseHarness wyse;
  wyse.Feed(At(22, 0) + "above" + At(23, 5) + "last" + "\x1b" "E");
  EXPECT_EQ(wyse.DataLine(22), "above");
  EXPECT_EQ(wyse.DataLine(23), "");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(23, 0));
}

// Scrolling treats the unlocked lines as one stream: the locked line keeps
// its place and its text.
TEST(WyseEditingLines, LineFeedScrollsAroundALockedLine) {
  WyseHarness wyse;
  wyse.Feed(At(4, 0) + "four" + At(5, 0) + "locked" + At(6, 0) + "six" + At(23, 0) + "last");
  wyse.Feed(At(5, 0) + "\x1b`H" + At(23, 0) + "\n");
  EXPECT_EQ(wyse.DataLine(3), "four");
  EXPECT_EQ(wyse.DataLine(4), "six");
  EXPECT_EQ(wyse.DataLine(5), "locked");
  EXPECT_EQ(wyse.DataLine(22), "last");
  EXPECT_EQ(wyse.DataLine(23), "");
  // Insertion and deletion of lines leave it too.
  wyse.Feed(At(0, 0) + "\x1bR");
  EXPECT_EQ(wyse.DataLine(3), "six");
  EXPECT_EQ(wyse.DataLine(5), "locked");
  // And so do clears.
  wyse.Feed("\x1a");
  EXPECT_EQ(wyse.DataLine(5), "locked");
  EXPECT_EQ(wyse.DataLine(3), "");
}

// Wyse 60 inserts at the cursor and stays (the characters come out in
// reverse order); Wyse 50+ inserts and moves on.
TEST(WyseEditingInsertMode, TheWritersInsertInInsertMode) {
  for (const auto& [personality, line] : {std::pair{TWyseProperties::kWyse60, "cbaxyz"},
                                          std::pair{TWyseProperties::kWyse50, "abcxyz"}}) {
    WyseHarness wyse;
    wyse.SetIntProperty(u"personality", personality);
    wyse.Feed("xyz\r\x1bq" "abc\x1br");
    EXPECT_EQ(wyse.DataLine(0), line) << personality;
    EXPECT_FALSE(wyse.Terminal().InsertMode());
  }
}

// A far corner of 0x7F addresses line 95 and column 95: the controls stop
// at the page's last line and column, and the other pages stay as they
// were.
TEST(WyseEditingCorners, FarCornersOutsideThePageStayInsideIt) {
  for (const std::string control : {"cF\x7f\x7f#", "cG\x7f\x7f", "cH\x7f\x7f#", "cN\x7f\x7f"}) {
    WyseHarness wyse;
    const WyseEx& terminal = wyse.Terminal();
    // Text on page 1, then back to page 0.
    wyse.Feed("\x1bw1" "second page\x1bw0");
    ASSERT_EQ(terminal.CurrentPage(), 0);
    const PageMemory& memory = terminal.Memory();
    const int32_t pageEnd = terminal.PageStartOf(1);
    std::u16string before;
    for (int32_t cell = pageEnd; cell < memory.UsedCells(); ++cell) before += memory.Char(cell);
    wyse.Feed(At(20, 70) + "\x1b" + control);
    std::u16string after;
    for (int32_t cell = pageEnd; cell < memory.UsedCells(); ++cell) after += memory.Char(cell);
    EXPECT_TRUE(before == after) << control << ": the other pages changed";
    EXPECT_NE(wyse.DataChar(23, 79), u' ') << control << ": the corner is the page's last cell";
    wyse.Feed("\x1bw1");
    EXPECT_EQ(wyse.DataLine(0), "second page") << control;
  }
}

}  // namespace
}  // namespace ql::wyse::test
