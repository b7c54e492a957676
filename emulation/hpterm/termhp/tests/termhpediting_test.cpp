// Text entry, the cursor, tabs and margins, and character editing in HP
// mode: the space-overwrite latch, wrapping at the margins, addressing,
// tabs and back tabs, the insert modes and deleting characters.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpkeys.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

TEST(TermHpText, SpacesOnlyMoveAfterACarriageReturnWithSpow) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"Spow", true);
  hp.Feed("AB\r  ");
  EXPECT_EQ(hp.Line(0), "AB");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 2));
  EXPECT_TRUE(hp.Terminal().SpowLatch());
  // After a line feed spaces overwrite again.
  hp.Feed("\n\x1b" "A\x1b&a0C  x");
  EXPECT_FALSE(hp.Terminal().SpowLatch());
  EXPECT_EQ(hp.Line(0), "  x");
  // Without Spow a space after CR overwrites.
  TermHpHarness plain;
  plain.Feed("AB\r  ");
  EXPECT_EQ(plain.Line(0), "");
}

TEST(TermHpText, TextWrapsAtTheRightMarginToTheLeftMargin) {
  TermHpHarness hp;
  hp.Feed("\x1b&a10C\x1b" "4\x1b&a20C\x1b" "5\r");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 10));
  hp.Feed("abcdefghijklmno");
  EXPECT_EQ(hp.Line(0), "          abcdefghijk");
  EXPECT_EQ(hp.Line(1), "          lmno");
  EXPECT_EQ(hp.Cursor(), std::pair(1, 14));
  // Right of the right margin text goes on to the last column.
  hp.Feed("\x1b&a2y75CVWXYZ12");
  EXPECT_EQ(hp.Line(2), std::string(75, ' ') + "VWXYZ");
  EXPECT_EQ(hp.Line(3), "          12");
}

TEST(TermHpText, InhEolWrapOverwritesTheLastColumn) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"InhEOLWrap", true);
  hp.Feed("\x1b&a76Cabcdefg");
  EXPECT_EQ(hp.Line(0), std::string(76, ' ') + "abcg");
  EXPECT_EQ(hp.Line(1), "");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 79));
}

TEST(TermHpText, WritingAfterTheTextFillsTheGapWithSpaces) {
  TermHpHarness hp;
  hp.Feed("ab\x1b&a6Cc");
  const DisplayMemory& memory = hp.Terminal().Memory();
  EXPECT_EQ(memory.TextEnd(0), 7);
  EXPECT_EQ(memory.Char(0, 4), u' ');
  EXPECT_EQ(hp.Line(0), "ab    c");
  // Addressing to a cell never written fills up to it too.
  hp.Feed("\x1b&a1y5C");
  EXPECT_EQ(memory.TextEnd(1), 5);
  EXPECT_EQ(memory.Char(1, 8), u'\0');
}

TEST(TermHpText, TheBlockTerminatorIsStoredAsItIsAndShownAs228) {
  TermHpHarness hp;
  hp.Feed("a\x1e" "b");
  EXPECT_EQ(hp.Terminal().Memory().Char(0, 1), u'\x1e');
  EXPECT_EQ(hp.Char(0, 1), u'\u00e4');
  EXPECT_EQ(hp.Cursor(), std::pair(0, 3));
  // A repaint shows it the same way.
  hp.Feed("\x1b&w13F\x1b&w12F");
  EXPECT_EQ(hp.Char(0, 1), u'\u00e4');
  hp.SetIntProperty(u"BlockTerm", 29);
  hp.Feed("\x1e" "\x1d");
  EXPECT_EQ(hp.Char(0, 3), u'\u00e4');
}

struct AddressCase {
  const char* name;
  const char* before;
  const char* sequence;
  std::pair<int32_t, int32_t> cursor;
};

TEST(TermHpCursor, AddressingClampsAndCountsRelatively) {
  const AddressCase cases[] = {
      {"absolute", "", "\x1b&a5y10C", {5, 10}},
      {"columns first", "", "\x1b&a10c5Y", {5, 10}},
      {"relative row up past the top", "\x1b&a2Y", "\x1b&a-5Y", {0, 0}},
      {"relative with blanks", "\x1b&a3y3C", "\x1b&a+ 2y- 1C", {5, 2}},
      {"column past the end", "", "\x1b&a300C", {0, 79}},
      {"row past the screen", "", "\x1b&a40Y", {23, 0}},
      {"memory row in the window", "", "\x1b&a7R", {7, 0}},
      {"negative memory row", "\x1b&a4Y", "\x1b&a-9R", {0, 0}},
      {"an empty number", "\x1b&a5y5C", "\x1b&aR", {0, 5}},
  };
  for (const AddressCase& c : cases) {
    TermHpHarness hp;
    hp.Feed(c.before);
    hp.Feed(c.sequence);
    EXPECT_EQ(hp.Cursor(), c.cursor) << c.name;
    EXPECT_EQ(std::pair(hp.Terminal().CursorRow(), hp.Terminal().CursorColumn()), c.cursor) << c.name;
  }
}

TEST(TermHpCursor, MemoryRowsMoveTheWindow) {
  TermHpHarness hp;
  hp.Feed("\x1b&a40R");
  EXPECT_EQ(hp.Terminal().TopLine(), 17);
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  EXPECT_EQ(hp.Terminal().LastLine(), 40);
  EXPECT_EQ(hp.Terminal().Memory().Char(40, 0), u' ');
  hp.Feed("\x1b&a10R");
  EXPECT_EQ(hp.Terminal().TopLine(), 10);
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  hp.Feed("\x1b&a+3R");
  EXPECT_EQ(hp.Terminal().CursorLine(), 13);
}

TEST(TermHpCursor, AMemoryRowPastAFullMemoryKeepsTheWindowInside) {
  TermHpHarness hp;
  for (int32_t k = 0; k < 255; ++k) hp.Feed("L" + std::to_string(k) + "\r\n");
  hp.Feed("L255");
  ASSERT_EQ(hp.Terminal().LastLine(), 255);
  hp.Feed("\x1b&a300R");
  const HPEm& hpem = hp.Terminal();
  EXPECT_EQ(hpem.CursorLine(), 255);
  EXPECT_EQ(hpem.TopLine(), 232);
  EXPECT_EQ(hp.Cursor(), std::pair(23, 4));
  EXPECT_EQ(hpem.LastLine(), 255);
  // The memory moved up under the line as a line feed would move it.
  EXPECT_EQ(hp.MemoryText(210), "L255");
  EXPECT_EQ(hp.MemoryText(255), "    ");
}

TEST(TermHpCursor, RelativeMovesWrapRoundTheScreen) {
  TermHpHarness hp;
  hp.Feed("\x1b" "A");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  hp.Feed("\x1b" "B");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  hp.Feed("\x1b" "D");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 79));
  hp.Feed("\x1b" "C");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  hp.Feed("\x1b&a10C\x1b" "4\x1b&a30C\x1bG");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 10));
}

TEST(TermHpCursor, HomeUpAndHomeDown) {
  TermHpHarness hp;
  hp.Feed("one\r\ntwo\r\nthree");
  hp.Feed("\x1b" "F");
  EXPECT_EQ(hp.Cursor(), std::pair(3, 0));
  hp.Feed("\x1bH");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  hp.Feed("\x1b" "F");
  for (int32_t k = 0; k < 40; ++k) hp.Feed("x\r\n");
  hp.Feed("last\x1bH");
  EXPECT_EQ(hp.Terminal().TopLine(), 0);
  EXPECT_EQ(hp.Line(0), "one");
  hp.Feed("\x1b" "F");
  EXPECT_EQ(hp.Terminal().TopLine(), hp.Terminal().LastLine() - 22);
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
}

TEST(TermHpCursor, BackspaceIsDestructiveOnlyFromTheKeyboard) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"DestructiveBackspace", true);
  hp.Feed("abc\b");
  EXPECT_EQ(hp.Line(0), "abc");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 2));
  hp.SetIntProperty(u"Remote", 0);
  hp.Type(u"\b");
  hp.Feed("");
  EXPECT_EQ(hp.Line(0), "a c");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 1));
  EXPECT_EQ(hp.Sent(), "");
  // In insert mode the character goes and the rest closes up.
  hp.Feed("\x1b&a0y3Cdef\x1b&a0y3C\x1bQ");
  hp.Type(u"\b");
  hp.Feed("");
  EXPECT_EQ(hp.Line(0), "a def");
}

TEST(TermHpTabs, TabsStopsBetweenTheMargins) {
  TermHpHarness hp;
  hp.Feed("\x1b&a0y10C\t");
  EXPECT_EQ(hp.Cursor(), std::pair(1, 0)) << "no stops: the next row";
  hp.Feed("\x1b&a20C\x1b" "1\x1b&a40C\x1b" "1\x1b&a0C\t");
  EXPECT_EQ(hp.Cursor(), std::pair(1, 20));
  hp.Feed("\x1bI");
  EXPECT_EQ(hp.Cursor(), std::pair(1, 40));
  hp.Feed("\t");
  EXPECT_EQ(hp.Cursor(), std::pair(2, 0));
  // Back tabs: the previous stop, the left margin, then the row above
  // from its right margin.
  hp.Feed("\x1b&a2y45C\x1bi");
  EXPECT_EQ(hp.Cursor(), std::pair(2, 40));
  hp.Feed("\x1bi\x1bi");
  EXPECT_EQ(hp.Cursor(), std::pair(2, 0));
  hp.Feed("\x1bi");
  EXPECT_EQ(hp.Cursor(), std::pair(1, 40));
  hp.Feed("\x1b&a40C\x1b" "2\x1b&a0y0C\x1b" "3\x1b&a5y5C\x1bi\x1bi");
  EXPECT_EQ(hp.Cursor(), std::pair(4, 0));
  // A tab on the last row moves memory up.
  hp.Feed("\x1b&a23Y\t");
  EXPECT_EQ(hp.Cursor(), std::pair(23, 0));
  EXPECT_EQ(hp.Terminal().TopLine(), 1);
  // A back tab on row 0 moves the window down.
  hp.Feed("\x1b&a0y0C\x1bi");
  EXPECT_EQ(hp.Terminal().TopLine(), 0);
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
}

TEST(TermHpTabs, TabsKeepToALeftMargin) {
  TermHpHarness hp;
  hp.Feed("\x1b&a8C\x1b" "4\x1b&a4C\x1b" "1\x1b&a30C\x1b" "1\x1b&a2C\t");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 30)) << "a stop left of the margin is passed";
  hp.Feed("\x1b&a3y50C\t");
  EXPECT_EQ(hp.Cursor(), std::pair(4, 8));
}

TEST(TermHpMargins, MarginsRefuseToCross) {
  TermHpHarness hp;
  hp.Feed("\x1b&a40C\x1b" "5\x1b&a50C\x1b" "4");
  EXPECT_EQ(hp.Bells(), 1);
  EXPECT_EQ(hp.Terminal().LeftMargin(), 0);
  EXPECT_EQ(hp.Terminal().RightMargin(), 40);
  hp.Feed("\x1b&a30C\x1b" "4\x1b&a20C\x1b" "5");
  EXPECT_EQ(hp.Bells(), 2);
  EXPECT_EQ(hp.Terminal().RightMargin(), 40);
  EXPECT_EQ(hp.Terminal().LeftMargin(), 30);
  hp.Feed("\x1b&a5y60C\x1b" "9");
  EXPECT_EQ(hp.Terminal().LeftMargin(), 0);
  EXPECT_EQ(hp.Terminal().RightMargin(), 79);
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
}

TEST(TermHpEditing, InsertModeOpensAGapAndShowsItsIndicator) {
  TermHpHarness hp;
  hp.Feed("abcdef\x1b&a0y2C\x1bQXY");
  EXPECT_EQ(hp.Line(0), "abXYcdef");
  EXPECT_EQ(hp.Line(26).substr(54), "Ins Char");
  hp.Feed("\x1bRZ");
  EXPECT_EQ(hp.Line(0), "abXYZdef");
  EXPECT_EQ(hp.Line(26), "");
  // At the right margin the margin's character is lost.
  hp.Feed("\x1b&a1y0C" + std::string(80, 'm') + "\x1b&a1y0C\x1bQ<");
  EXPECT_EQ(hp.Line(1), "<" + std::string(79, 'm'));
  EXPECT_EQ(hp.Line(2), "");
}

TEST(TermHpEditing, InsertWithWrapPushesTheMarginCharacterOn) {
  TermHpHarness hp;
  std::string line(80, '.');
  line[79] = 'E';
  hp.Feed(line + "\x1b&a0y5C\x1bNX");
  EXPECT_EQ(hp.Line(0), ".....X" + std::string(74, '.'));
  EXPECT_EQ(hp.Line(1), "E");
  EXPECT_EQ(hp.Cursor(), std::pair(0, 6));
  EXPECT_TRUE(hp.Terminal().InsertWrap());
  EXPECT_EQ(hp.Line(26).substr(54), "Ins Char");
  // A full line below gets a line inserted for the pushed character.
  hp.Feed("\x1bR\x1b&a1y0C" + std::string(80, 'n') + "third\x1b&a0y0C\x1bN<");
  EXPECT_EQ(hp.Line(0), "<.....X" + std::string(73, '.'));
  EXPECT_EQ(hp.Line(1), ".");
  EXPECT_EQ(hp.Line(2), std::string(80, 'n'));
  EXPECT_EQ(hp.Line(3), "third");
}

TEST(TermHpEditing, DeleteCharacterAndDeleteWithWrap) {
  TermHpHarness hp;
  hp.Feed("abcdef\x1b&a0y1C\x1bP");
  EXPECT_EQ(hp.Line(0), "acdef");
  EXPECT_EQ(hp.Terminal().Memory().TextEnd(0), 5);
  // On a cell never written nothing happens.
  hp.Feed("\x1b&a0y20C\x1bP");
  EXPECT_EQ(hp.Line(0), "acdef");
  // Delete with wrap pulls the next line's first character up.
  hp.Feed("\x1b&a1y0C" + std::string(80, 'x') + "next\x1b&a1y0C\x1bO");
  EXPECT_EQ(hp.Line(1), std::string(79, 'x') + "n");
  EXPECT_EQ(hp.Line(2), "ext");
}

TEST(TermHpEditing, DeleteWithWrapOnAnEmptyLineLeavesNoGap) {
  TermHpHarness hp;
  hp.Feed("one\r\ntwo\x1b&a0y5C\x1bL\x1bO");
  // The character pulled up to the right margin has spaces before it, as
  // any character written there would.
  EXPECT_EQ(hp.Line(0), std::string(79, ' ') + "o");
  EXPECT_EQ(hp.Terminal().Memory().TextEnd(0), 80);
  EXPECT_EQ(hp.Line(1), "ne");
}

TEST(TermHpEditing, DeleteKeepsTheEnhancementsInPlace) {
  TermHpHarness hp;
  hp.Feed("ab\x1b&dBcd\x1b&d@ef\x1b&a0y0C\x1bP");
  EXPECT_EQ(hp.Line(0), "bcdef");
  EXPECT_EQ(hp.Attr(0, 1).flags, 0u);
  EXPECT_EQ(hp.Attr(0, 2).flags, kCellReverse);
  EXPECT_EQ(hp.Attr(0, 3).flags, kCellReverse);
  EXPECT_EQ(hp.Attr(0, 4).flags, 0u);
}

}  // namespace
}  // namespace ql::termhp::test
