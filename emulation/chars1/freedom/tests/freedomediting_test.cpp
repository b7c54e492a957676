// Erasing, clearing, inserting and deleting characters and lines, and the
// scroll of the scrolling area, each with the attribute shadow in step.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "emulbase/cellshadow.h"
#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

using Position = std::pair<int32_t, int32_t>;

// Rows 5 and 6 full of "x" in attribute code 4.
void TwoAttributeRows(FreedomHarness& f) { f.Feed(At(5, 0) + "\x1bG4" + std::string(160, 'x') + "\x1bG0"); }

// Column 69 and row 6 mark the limits of the erase. The rendition is checked in two places that
// must agree: Attr reads the displayed attribute, which is 10 hex for code 4, and CellFlag reads
// the shadow, which holds the code itself.
TEST(FreedomErase, LineToEndFromColumn70) {
  FreedomHarness f;
  TwoAttributeRows(f);
  f.Feed(At(5, 70) + "\x1bT");
  EXPECT_EQ(f.Text(5), std::string(70, 'x'));
  EXPECT_EQ(f.Char(5, 79), u' ') << "InsertChar, a blank by default";
  for (int32_t column : {70, 79}) {
    EXPECT_EQ(f.Attr(5, column).flags, 0u) << column;
    EXPECT_EQ(f.Terminal().CellFlag(5, column), 0) << column;
  }
  EXPECT_EQ(f.Terminal().CellFlag(5, 69), 4);
  EXPECT_EQ(f.Terminal().CellFlag(6, 70), 4) << "the row below keeps its attributes";
  EXPECT_EQ(f.Attr(6, 70).flags, 0x10u);
  EXPECT_EQ(f.At(), (Position{5, 70}));
  f.Feed(At(6, 75) + "\x1bt");
  EXPECT_EQ(f.Char(6, 75), u'\0') << "ESC t erases with NUL";
  EXPECT_EQ(f.Char(6, 74), u'x');
}

TEST(FreedomErase, PageToEndWithTheInsertCharacter) {
  FreedomHarness f;
  f.LabelRows();
  // The "e" needs a literal of its own, being a hex digit that would otherwise extend the \x1b
  // escape.
  f.Feed("\x1b" "e." + At(20, 5) + "\x1bY");
  EXPECT_EQ(f.Terminal().InsertChar, '.');
  EXPECT_EQ(f.Text(19), "row19");
  // The five characters of the label and 75 dots make up the 80 columns, so the erase starts
  // exactly at the cursor.
  EXPECT_EQ(f.Text(20), "row20" + std::string(75, '.'));
  EXPECT_EQ(f.Text(23), std::string(80, '.'));
  EXPECT_NE(f.Char(24, 79), u'.') << "the status row is not the page";
  f.Feed(At(22, 0) + "\x1by");
  EXPECT_EQ(f.Char(22, 0), u'\0');
  EXPECT_EQ(f.Char(23, 79), u'\0');
  EXPECT_EQ(f.Char(21, 79), u'.');
}

TEST(FreedomErase, ProtectModeErasesOnlyUnprotectedCells) {
  FreedomHarness f;
  f.Fields({{2, 10, 19}, {2, 40, 49}});
  // The twenty letters fill both fields, since the cursor skips the protected cells between them:
  // A to J go to columns 10 to 19 and K to T to 40 to 49. The erase from column 12 therefore
  // leaves just "AB".
  f.Feed(At(2, 10) + "ABCDEFGHIJKLMNOPQRST");
  ASSERT_EQ(f.Text(2), std::string(10, 'p') + "ABCDEFGHIJ" + std::string(20, 'p') + "KLMNOPQRST" +
                           std::string(30, 'p'));
  const uint8_t protectedByte = f.Terminal().CellFlag(2, 20);
  f.Feed("\x1b" "e-" + At(2, 12) + "\x1bY");
  EXPECT_EQ(f.Text(2), std::string(10, 'p') + "AB--------" + std::string(20, 'p') + "----------" +
                           std::string(30, 'p'));
  EXPECT_EQ(f.Terminal().CellFlag(2, 20), protectedByte) << "the shadow is not changed";
  EXPECT_EQ(f.Text(3), std::string(80, 'p'));
  f.Feed(At(2, 40) + "\x1bT");
  EXPECT_EQ(f.Text(2).substr(40, 10), "----------");
}

TEST(FreedomClear, ClearScreenResetsTheLineAttributes) {
  FreedomHarness f;
  // The first sequence marks the cursor's row alone, while the second marks a pair, row 9 with 3
  // and row 10 with 5. The clear has to reset both halves.
  f.Feed(At(4, 0) + "\x1b\x0c" "1" + At(9, 0) + "\x1b\x0c" "2");
  EXPECT_EQ(f.LineAttr(4), 1);
  EXPECT_EQ(f.LineAttr(9), 3);
  EXPECT_EQ(f.LineAttr(10), 5);
  // ESC & turns protect mode on first, so the check below shows that ESC * ends it.
  f.Feed("text\x1b&\x1b*");
  EXPECT_EQ(f.Char(10, 0), u'\0');
  EXPECT_EQ(f.LineAttr(4), 0);
  EXPECT_EQ(f.LineAttr(9), 0);
  EXPECT_EQ(f.LineAttr(10), 0);
  EXPECT_FALSE(f.Terminal().Modes().Has(ModeFlags::kProtectMode));
  EXPECT_EQ(f.At(), (Position{0, 0}));
}

// The clears of the page with the fill of each, in and outside protect
// mode; every one homes the cursor.
TEST(FreedomClear, PageClears) {
  struct Case {
    std::string control;
    char16_t fill;
  };
  for (const Case& c : {Case{"\x1a", u'*'}, Case{"\x1b;", u'*'}, Case{"\x1b+", u'*'}, Case{"\x1b,", u'*'},
                        Case{"\x1b:", u'\0'}}) {
    const std::string name = ::testing::PrintToString(c.control);
    FreedomHarness f;
    f.LabelRows();
    f.Feed("\x1b" "e*" + At(7, 7) + c.control);
    EXPECT_EQ(f.Char(0, 0), c.fill) << name;
    EXPECT_EQ(f.Char(23, 79), c.fill) << name;
    EXPECT_EQ(f.At(), (Position{0, 0})) << name;
    FreedomHarness p;
    p.Fields({{2, 10, 19}});
    p.Feed(At(2, 10) + "ABC" + "\x1b" "e*" + c.control);
    // Text shows NUL as a blank, so the clear that fills with NUL is expected to leave blanks in
    // the field.
    EXPECT_EQ(p.Text(2), std::string(10, 'p') + std::string(10, static_cast<char>(c.fill ? '*' : ' ')) +
                             std::string(60, 'p'))
        << name;
    EXPECT_EQ(p.At(), (Position{2, 10})) << "home, then off the protected cells: " << name;
    EXPECT_EQ(p.Terminal().CellFlag(0, 0) & 0x10, 0x10) << name;
  }
}

TEST(FreedomClear, TheClearsKeepALockedRow) {
  FreedomHarness f;
  f.LabelRows();
  f.Feed(At(10, 0) + "\x1b!1\x1b*");
  EXPECT_EQ(f.Text(10), "row10");
  // The lock is the 80 hex bit in the shadow. It has to outlast the first clear, or the second one
  // would erase the row.
  EXPECT_EQ(f.Terminal().CellFlag(10, 0), 0x80);
  EXPECT_EQ(f.Text(9), "");
  EXPECT_EQ(f.Text(11), "");
  f.Feed("\x1a");
  EXPECT_EQ(f.Text(10), "row10");
}

// Row 3: "01234" in code 4, then "56789..." to column 79; row 4 "row04".
void InsertRow(FreedomHarness& f) {
  std::string rest;
  // Each column holds its own number modulo 10, so a digit tells which column it came from. After
  // an insert, column 79 shows the 8 of column 78.
  for (int i = 5; i < 80; ++i) rest += static_cast<char>('0' + i % 10);
  f.Feed(At(4, 0) + "row04" + At(3, 0) + "\x1bG4" + "01234" + "\x1bG0" + rest);
}

TEST(FreedomCharacters, InsertAtColumn5) {
  FreedomHarness f;
  InsertRow(f);
  f.Feed(At(3, 5) + "\x1bQ");
  EXPECT_EQ(f.Char(3, 5), u' ');
  EXPECT_EQ(f.Attr(3, 5).flags, 0x10u) << "the attribute of column 4";
  EXPECT_EQ(f.Terminal().CellFlag(3, 5), 4);
  EXPECT_EQ(f.Char(3, 6), u'5');
  EXPECT_EQ(f.Terminal().CellFlag(3, 6), 0);
  EXPECT_EQ(f.Char(3, 79), u'8') << "column 79 is dropped";
  EXPECT_EQ(f.Text(4), "row04");
  EXPECT_EQ(f.At(), (Position{3, 5}));

  FreedomHarness p;
  InsertRow(p);
  // ESC N makes the shift run past the row end, so the 9 that was dropped above now moves to (4,
  // 0) and pushes the label along.
  p.Feed("\x1bN" + At(3, 5) + "\x1bQ");
  EXPECT_EQ(p.Char(3, 79), u'8');
  EXPECT_EQ(p.Char(4, 0), u'9') << "in page mode the rest of the screen shifts";
  EXPECT_EQ(p.Text(4).substr(0, 6), "9row04");
}

// While insert mode is on, each character moves the rest of the row first. After ESC r the "Z"
// overwrites the "a" instead.
TEST(FreedomCharacters, InsertModeOpensPositions) {
  FreedomHarness f;
  f.Feed("abcdef\r\x1bqXY");
  EXPECT_EQ(f.Text(0), "XYabcdef");
  f.Feed("\x1br" "Z");
  EXPECT_EQ(f.Text(0), "XYZbcdef");
}

TEST(FreedomCharacters, DeleteInAField) {
  FreedomHarness f;
  f.Fields({{2, 10, 19}});
  // Deleting "C" draws D to J one column to the left, and the insert character fills column 19,
  // the field's last cell. The protected cells from column 20 on do not move up.
  f.Feed(At(2, 10) + "ABCDEFGHIJ" + "\x1b" "e." + At(2, 12) + "\x1bW");
  EXPECT_EQ(f.Text(2), std::string(10, 'p') + "ABDEFGHIJ." + std::string(60, 'p'));
  EXPECT_EQ(f.Terminal().CellFlag(2, 19), 0);
  EXPECT_EQ(f.Terminal().CellFlag(2, 20) & 0x10, 0x10) << "the protected cells after the field stay";
  f.Feed(At(2, 5) + "\x1bW\x1bQ");
  EXPECT_EQ(f.Text(2), std::string(10, 'p') + "ABDEFGHIJ." + std::string(60, 'p'))
      << "on a protected cell nothing is inserted or deleted";
}

// The two ranges form one continuous field, as (2, 79) is followed by (3, 0). The insert
// nevertheless ends at column 79, where the "j" is lost instead of moving to the next row.
TEST(FreedomCharacters, AFieldOverTwoRowsEditsToTheRowEnd) {
  FreedomHarness f;
  f.Fields({{2, 70, 79}, {3, 0, 9}});
  f.Feed(At(2, 70) + "abcdefghijklmnopqrst" + At(2, 75) + "\x1bQ");
  EXPECT_EQ(f.Text(2).substr(70), "abcde fghi");
  EXPECT_EQ(f.Text(3).substr(0, 10), "klmnopqrst") << "the next row's part of the field does not move";
  // The first ESC W removes the blank inserted above and the second removes the "f". The "j" does
  // not come back.
  f.Feed("\x1bW\x1bW");
  EXPECT_EQ(f.Text(2).substr(70), "abcdeghi");
  EXPECT_EQ(f.Char(2, 79), u' ');
  EXPECT_EQ(f.Char(3, 0), u'k');
}

TEST(FreedomCharacters, DeleteToTheRowEnd) {
  FreedomHarness f;
  InsertRow(f);
  // Takes out the 2 in column 2, so the 3 follows the 1. Column 79 is left free and gets a blank.
  f.Feed(At(3, 2) + "\x1bW");
  EXPECT_EQ(f.Text(3).substr(0, 6), "013456");
  EXPECT_EQ(f.Char(3, 79), u' ');
  EXPECT_EQ(f.Text(4), "row04");
}

TEST(FreedomLines, InsertLineOnRow10) {
  FreedomHarness f;
  f.LabelRows();
  f.Feed(At(10, 4) + "\x1b" "E");
  EXPECT_EQ(f.Text(9), "row09");
  EXPECT_EQ(f.Text(10), "");
  EXPECT_EQ(f.Text(11), "row10");
  EXPECT_EQ(f.Text(23), "row22") << "row 23 is lost";
  EXPECT_EQ(f.At(), (Position{10, 0}));
}

TEST(FreedomLines, DeleteLineOnRow10) {
  FreedomHarness f;
  f.LabelRows();
  f.Feed(At(10, 4) + "\x1bR");
  EXPECT_EQ(f.Text(9), "row09");
  EXPECT_EQ(f.Text(10), "row11");
  EXPECT_EQ(f.Text(22), "row23");
  EXPECT_EQ(f.Text(23), "");
  EXPECT_EQ(f.At(), (Position{10, 0}));
}

// The inserted row must start with a clear shadow while the old one takes its code along to row
// 11. Deleting the empty row brings both text and attribute back to row 10.
TEST(FreedomLines, LinesMoveWithTheirAttributes) {
  FreedomHarness f;
  f.Feed(At(10, 0) + "\x1bG4" "hot" "\x1bG0" + At(10, 0) + "\x1b" "E");
  EXPECT_EQ(f.Text(11), "hot");
  EXPECT_EQ(f.Attr(11, 1).flags, 0x10u);
  EXPECT_EQ(f.Terminal().CellFlag(11, 1), 4);
  EXPECT_EQ(f.Terminal().CellFlag(10, 1), 0);
  f.Feed("\x1bR");
  EXPECT_EQ(f.Text(10), "hot");
  EXPECT_EQ(f.Attr(10, 2).flags, 0x10u);
}

TEST(FreedomLines, NotInProtectMode) {
  for (const std::string control : {"\x1b" "E", "\x1b" "R"}) {
    FreedomHarness f;
    f.LabelRows();
    f.Feed(At(10, 4) + "\x1b&" + control);
    EXPECT_EQ(f.Text(10), "row10") << control;
    EXPECT_EQ(f.Text(11), "row11") << control;
    // Outside protect mode both controls move the cursor to column 0, so a cursor still in column
    // 4 shows that they did nothing at all.
    EXPECT_EQ(f.At(), (Position{10, 4})) << control;
  }
}

TEST(FreedomScroll, TheAreaBelowTheTopScrolls) {
  FreedomHarness f;
  f.LabelRows();
  // The text is written before the top is set, and the cursor then returns to row 23, where the
  // line feed scrolls rows 3 to 23. Column 71 is the "o" of "hot", so its code is followed from
  // row 23 to row 22.
  f.Feed("\x1bG4" + At(23, 70) + "hot" + "\x1bG0" "\x1bm0#x" + At(23, 0) + "\n");
  EXPECT_EQ(f.Text(2), "row02");
  EXPECT_EQ(f.Text(3), "row04");
  EXPECT_EQ(f.Text(22).substr(0, 5), "row23");
  EXPECT_EQ(f.Terminal().CellFlag(22, 71), 4) << "the shadow scrolls with the rows";
  EXPECT_EQ(f.Attr(22, 71).flags, 0x10u);
  EXPECT_EQ(f.Text(23), "");
  EXPECT_EQ(f.Terminal().CellFlag(23, 71), 0);
}

TEST(FreedomShadow, ShiftShadowArea) {
  struct Case {
    int32_t direction;
    int32_t n;
    uint8_t mask;
    std::array<uint8_t, 8> after;
  };
  // Bytes 1 to 6 of an 8-byte shadow 4 bytes a row: (0, 1) to (1, 2).
  const std::array<uint8_t, 8> before{0x80, 1, 2, 0x83, 4, 5, 6, 7};
  // Direction 2 moves bytes towards the start and 3 away from it. Bytes 0 and 7 lie outside the
  // area and must survive each case. The shift by 40 is cut to the area's six bytes, so all of
  // them take the value 9.
  for (const Case& c : {Case{2, 1, 0xFF, {0x80, 2, 0x83, 4, 5, 6, 9, 7}},
                        Case{3, 2, 0xFF, {0x80, 9, 9, 1, 2, 0x83, 4, 7}},
                        Case{3, 3, 0x7F, {0x80, 9, 9, 0x89, 1, 2, 0x83, 7}},
                        Case{2, 40, 0xFF, {0x80, 9, 9, 9, 9, 9, 9, 7}}}) {
    std::array<uint8_t, 8> area = before;
    ShiftShadowArea(area, 4, 0, 1, 1, 2, c.direction, c.n, 9, c.mask);
    EXPECT_EQ(area, c.after) << c.direction << " " << c.n;
  }
  std::array<uint8_t, 8> area = before;
  // The area starts at byte 1 * 4 + 2 = 6, and its end, 9 * 4 + 9 = 45, is cut to 7. Byte 6
  // therefore moves to 7 and leaves a 0 behind.
  ShiftShadowArea(area, 4, 1, 2, 9, 9, 3, 1, 0, 0xFF);
  EXPECT_EQ(area, (std::array<uint8_t, 8>{0x80, 1, 2, 0x83, 4, 5, 0, 6})) << "an area past the shadow is cut";
}

}  // namespace
}  // namespace ql::freedom::test
