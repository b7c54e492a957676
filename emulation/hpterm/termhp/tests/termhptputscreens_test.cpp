// Screens a host program draws through the hp70092 terminfo entry, read
// back from the display: addressing, the relative moves, editing, the
// enhancements the entry's attributes name, tabs and its line-drawing set.
#include <gtest/gtest.h>

#include <string>

#include "testing/temphome.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

using ql::testing::Tput;

// For capabilities without arguments; those that take a row or column call Tput directly.
std::string Cap(const char* name) { return Tput("hp70092", name); }

TEST(TermHpTputScreens, ClearAndAddressing) {
  TermHpHarness hp;
  hp.Feed("some text\r\nmore text");
  hp.Feed(Cap("clear"));
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(hp.Line(row), "") << row;
  EXPECT_EQ(hp.Cursor(), std::pair(0, 0));
  // The X in column 78 of the last row leaves the cursor in column 79, so nothing wraps or scrolls
  // under the check.
  for (const auto& [row, column] : {std::pair{0, 0}, std::pair{5, 10}, std::pair{23, 78}, std::pair{12, 40}}) {
    hp.Feed(Tput("hp70092", "cup", row, column) + "X");
    EXPECT_EQ(hp.Char(row, column), u'X') << row << "," << column;
  }
  hp.Feed(Tput("hp70092", "cup", 3, 3));
  // Each move must leave the other coordinate alone. From 3,3 the first goes to 3,20, the H
  // advances the cursor to column 21, and the second changes only the row, so the V lands at 7,21.
  hp.Feed(Tput("hp70092", "hpa", 20) + "H" + Tput("hp70092", "vpa", 7) + "V");
  EXPECT_EQ(hp.Char(3, 20), u'H');
  EXPECT_EQ(hp.Char(7, 21), u'V');
}

// Starts at 5,5, away from the edges, so that no move is stopped or wrapped: right twice to column
// 7, left to 6, up twice to row 3, down to row 4.
TEST(TermHpTputScreens, TheRelativeMoves) {
  TermHpHarness hp;
  hp.Feed(Tput("hp70092", "cup", 5, 5));
  hp.Feed(Cap("cuf1") + Cap("cuf1"));
  EXPECT_EQ(hp.Cursor(), std::pair(5, 7));
  hp.Feed(Cap("cub1"));
  EXPECT_EQ(hp.Cursor(), std::pair(5, 6));
  hp.Feed(Cap("cuu1") + Cap("cuu1"));
  EXPECT_EQ(hp.Cursor(), std::pair(3, 6));
  hp.Feed(Cap("cud1"));
  EXPECT_EQ(hp.Cursor(), std::pair(4, 6));
}

TEST(TermHpTputScreens, EditingLinesAndCharacters) {
  TermHpHarness hp;
  hp.Feed("line one\r\nline two\r\nline three");
  hp.Feed(Tput("hp70092", "cup", 0, 4) + Cap("el"));
  EXPECT_EQ(hp.Line(0), "line");
  hp.Feed(Tput("hp70092", "cup", 1, 0) + Cap("il1"));
  EXPECT_EQ(hp.Line(1), "");
  EXPECT_EQ(hp.Line(2), "line two");
  EXPECT_EQ(hp.Line(3), "line three");
  // The cursor is still on the inserted row, so this takes out the blank line and pulls the others
  // back up.
  hp.Feed(Cap("dl1"));
  EXPECT_EQ(hp.Line(1), "line two");
  // Column 4 of "line two" is the blank between the words.
  hp.Feed(Tput("hp70092", "cup", 1, 4) + Cap("dch1"));
  EXPECT_EQ(hp.Line(1), "linetwo");
  // The five inserted characters push "two" to column 9. The T then has to replace the 't' there;
  // with insert mode still on the line would end in "Ttwo".
  hp.Feed(Cap("smir") + " no. " + Cap("rmir") + "T");
  EXPECT_EQ(hp.Line(1), "line no. Two");
}

TEST(TermHpTputScreens, TheEntrysAttributes) {
  struct AttributeCase {
    const char* capability;
    uint32_t flags;
  };
  // "bold" and "rev" are expected to look the same, and "smso" adds dim to reverse.
  const AttributeCase cases[] = {
      {"smso", kCellReverse | kCellDim}, {"rev", kCellReverse}, {"bold", kCellReverse},
      {"smul", kCellUnderline},          {"blink", kCellBlink}, {"dim", kCellDim},
  };
  // A new terminal for each capability, so that no enhancement is left over from the one before.
  for (const AttributeCase& c : cases) {
    TermHpHarness hp;
    // The plain letters on both sides show that the enhancement starts at the cursor and not
    // before, and that "sgr0" ends it at column 3.
    hp.Feed("a" + Cap(c.capability) + "bc" + Cap("sgr0") + "d");
    EXPECT_EQ(hp.Line(0), "abcd") << c.capability;
    EXPECT_EQ(hp.Attr(0, 0).flags, 0u) << c.capability;
    EXPECT_EQ(hp.Attr(0, 1).flags, c.flags) << c.capability;
    EXPECT_EQ(hp.Attr(0, 2).flags, c.flags) << c.capability;
    EXPECT_EQ(hp.Attr(0, 3).flags, 0u) << c.capability;
  }
}

TEST(TermHpTputScreens, ReverseIndexRollsDown) {
  TermHpHarness hp;
  for (int32_t k = 0; k < 30; ++k) hp.Feed("line " + std::to_string(k) + "\r\n");
  EXPECT_EQ(hp.Line(0), "line 7");
  hp.Feed(Cap("ri"));
  EXPECT_EQ(hp.Line(0), "line 6");
  EXPECT_EQ(hp.Line(1), "line 7");
}

TEST(TermHpTputScreens, TabsSetClearedAndBack) {
  TermHpHarness hp;
  hp.Feed(Cap("ht"));
  EXPECT_EQ(hp.Cursor(), std::pair(1, 0)) << "no stops at start";
  hp.Feed(Tput("hp70092", "hpa", 12) + Cap("hts") + Tput("hp70092", "hpa", 24) + Cap("hts"));
  // The first tab stops at 12 and the 'a' moves on to 13, the second stops at 24 and the 'b'
  // leaves the cursor at 25. Hence the eleven blanks between them, and a first back tab that goes
  // only to 24.
  hp.Feed("\r" + Cap("ht") + "a" + Cap("ht") + "b");
  EXPECT_EQ(hp.Line(1), std::string(12, ' ') + "a" + std::string(11, ' ') + "b");
  hp.Feed(Cap("cbt"));
  EXPECT_EQ(hp.Cursor(), std::pair(1, 24));
  hp.Feed(Cap("cbt"));
  EXPECT_EQ(hp.Cursor(), std::pair(1, 12));
  // With the stops gone a tab again runs to the start of the next line, as it did at the
  // beginning.
  hp.Feed(Cap("tbc") + "\r" + Cap("ht"));
  EXPECT_EQ(hp.Cursor(), std::pair(2, 0));
}

// The entry's acsc: each VT100 drawing character and what the entry sends
// for it, with the box character the screen shows.
struct DrawingCase {
  char vt100;
  char sent;
  char16_t shown;
};
// The order matters: entry i is drawn in column i and checked there.
constexpr DrawingCase kDrawing[] = {
    {'l', 'r', u'\u250c'}, {'q', ',', u'\u2500'}, {'k', 't', u'\u2510'}, {'x', '.', u'\u2502'},
    {'m', 'f', u'\u2514'}, {'j', 'g', u'\u2518'}, {'t', '5', u'\u251c'}, {'u', '6', u'\u2524'},
    {'v', '8', u'\u2534'}, {'w', '7', u'\u252c'}, {'n', '/', u'\u253c'},
};

// The acsc string's pairs: the VT100 character, then the entry's.
char Sent(const std::string& acsc, char vt100) {
  // Testing i + 1 against the size leaves out an unpaired last character and holds for an empty
  // string, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == vt100) return acsc[i + 1];
  return '\0';
}

// Checks the entry's pairs against the table, then draws with the characters taken from the entry,
// so the screen shows what a host program would really get.
void ExpectDrawing(TermHpHarness& hp) {
  const std::string acsc = Cap("acsc");
  std::string drawn;
  for (const DrawingCase& c : kDrawing) {
    EXPECT_EQ(Sent(acsc, c.vt100), c.sent) << c.vt100;
    drawn += Sent(acsc, c.vt100);
  }
  hp.Feed(Tput("hp70092", "cup", 4, 0) + Cap("smacs") + drawn + Cap("rmacs") + "end");
  for (size_t i = 0; i < std::size(kDrawing); ++i)
    EXPECT_EQ(hp.Char(4, static_cast<int32_t>(i)), kDrawing[i].shown) << kDrawing[i].vt100;
  // Plain letters after "rmacs" show that the drawing set was left. They are taken from the end,
  // so the bytes each box character needs in the string do not matter.
  EXPECT_EQ(hp.Line(4).substr(hp.Line(4).size() - 3), "end");
}

TEST(TermHpTputScreens, TheLineDrawingSet) {
  TermHpHarness hp;
  ExpectDrawing(hp);
}

class TermHpTputLoaded : public ql::testing::TempHomeTest {};

TEST_F(TermHpTputLoaded, TheLineDrawingSetAfterALoadWithoutAReset) {
  TermHpHarness hp;
  Home().WriteFile("hp.qlc", "[TermHp]\r\nRemote=1\r\n");
  // The settings are loaded into a terminal already built, and no reset is fed before the drawing,
  // which must come out as on a new one.
  hp.Session().Load(Home().WidePath("hp.qlc").c_str(), 0, 0);
  ExpectDrawing(hp);
}

}  // namespace
}  // namespace ql::termhp::test
