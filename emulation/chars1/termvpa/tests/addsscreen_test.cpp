// The screen operations: text runs and their end of line, embedded
// attributes and their spreading, protected cells and protect mode.
#include <gtest/gtest.h>

#include <string>

#include "addsharness.h"
#include "api/cellattr.h"
#include "api/screenrecords.h"

namespace ql::termvpa::test {
namespace {

std::string At(int row, int column) {
  return std::string("\x1bY") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

// ---- text runs ------------------------------------------------------------------

TEST(AddsText, WithoutEndOfLineWrapARunKeepsWhatFits) {
  AddsHarness adds;
  adds.Terminal().EOLWrap = TADDSProperties::kStop;
  adds.Feed(At(3, 76) + "abcdefgh");
  EXPECT_EQ(adds.Line(3), std::string(76, ' ') + "abcd");
  EXPECT_EQ(adds.Line(4), "");
  EXPECT_EQ(adds.Cursor(), std::make_pair(3, 79));
}

// In LOOP mode a run written in one piece still scrolls at the bottom, while
// characters written one at a time (a cell on their way has flags) wrap to
// row 0.
TEST(AddsText, OnePieceRunsScrollWhileSingleCharactersLoop) {
  AddsHarness onePiece;
  onePiece.Feed("top\x1bN" + At(23, 75) + "abcdefgh");
  EXPECT_EQ(onePiece.Line(22), std::string(75, ' ') + "abcde");
  EXPECT_EQ(onePiece.Line(23), "fgh");
  EXPECT_EQ(onePiece.Line(0), "");

  AddsHarness single;
  single.Feed("top" + At(22, 0) + "\x1bG4\x1bN" + At(23, 75) + "abcdefgh");
  EXPECT_NE(single.Terminal().CellFlag(23, 76), 0);
  EXPECT_EQ(single.Line(23), std::string(75, ' ') + "abcde");
  EXPECT_EQ(single.Line(0), "fgh");
  EXPECT_EQ(single.Cursor(), std::make_pair(0, 3));
}

TEST(AddsText, WithWrapTheRunGoesOnAtTheNextRow) {
  AddsHarness adds;
  adds.Feed(At(2, 78) + "abcd");
  EXPECT_EQ(adds.Line(2), std::string(78, ' ') + "ab");
  EXPECT_EQ(adds.Line(3), "cd");
  EXPECT_EQ(adds.Cursor(), std::make_pair(3, 2));
}

// ---- embedded attributes -----------------------------------------------------------

// Within one piece of host data the kernel's cursor moves once, at its
// end: it then stands where the module's cursor is and where the same
// bytes, each a piece of its own, leave it, over the same screen; a cursor
// report within the piece tells where the cursor stands at that point.
TEST(AddsCursor, APieceOfHostDataLeavesTheCursorWhereItsBytesOneByOneDo) {
  struct Case {
    std::string host;
    std::pair<int32_t, int32_t> cursor;
    std::string sent;
  };
  const Case cases[] = {
      {At(3, 10) + "abc", {3, 13}, ""},
      {At(2, 75) + "0123456789", {3, 5}, ""},
      {At(23, 78) + "abcd", {23, 2}, ""},
      {At(5, 7) + "ab\x1b?cd" + At(9, 1) + "\x1b?", {9, 1}, "%)\r)!\r"},
      {At(4, 4) + "\x0eprotected\x0f\x1b&" + At(4, 4) + "\x1b?x", {4, 14}, "$-\r"},
      {At(6, 6) + "text\x0c" + "ab", {0, 2}, ""},
      // A width change within the piece, then an address past 80.
      {At(5, 5) + "text\x1b`;" + At(1, 90) + "z", {1, 91}, ""},
      {"\x1b`;" + At(1, 90) + "z\x1b`:" + "ab", {2, 1}, ""},
  };
  for (const Case& c : cases) {
    AddsHarness whole;
    whole.Feed(c.host);
    AddsHarness bytes;
    for (char byte : c.host) bytes.Feed(std::string(1, byte));
    EXPECT_EQ(whole.Cursor(), c.cursor) << c.host;
    EXPECT_EQ(whole.Cursor(), std::make_pair(whole.Terminal().Row(), whole.Terminal().Column())) << c.host;
    EXPECT_EQ(whole.Sent(), c.sent) << c.host;
    EXPECT_EQ(bytes.Cursor(), c.cursor) << c.host;
    EXPECT_EQ(bytes.Sent(), c.sent) << c.host;
    EXPECT_EQ(whole.Screen(), bytes.Screen()) << c.host;
  }
}

// Text written over protected cells unprotects them, wherever a scroll, an
// inserted line or a clear moved or set their flags: in protect mode an
// address then lands on them.
TEST(AddsProtect, TextOverProtectedCellsUnprotectsThemWhereverTheyMoved) {
  const std::string kLocked = At(2, 0) + "\x0elocked\x0f";
  const std::string kProtectMode = "\x1b&";
  struct Case {
    std::string host;
    std::pair<int32_t, int32_t> cursor;
  };
  const Case cases[] = {
      {kLocked + kProtectMode + At(2, 0), {2, 6}},
      {kLocked + At(2, 0) + "open" + kProtectMode + At(2, 0), {2, 0}},
      {kLocked + At(2, 0) + "open" + kProtectMode + At(2, 4), {2, 6}},
      // Scrolled down a row by a reverse line feed on the top row.
      {kLocked + At(0, 0) + "\x1bj" + At(3, 0) + "open" + kProtectMode + At(3, 0), {3, 0}},
      // Moved down by a line inserted above.
      {kLocked + At(1, 0) + "\x1bM" + At(3, 0) + "open" + kProtectMode + At(3, 0), {3, 0}},
      // Every cell protected by the clear: the address goes on round the
      // screen to the cells written since.
      {"text\x1b," + At(20, 0) + "open" + kProtectMode + At(20, 5), {20, 0}},
  };
  for (const Case& c : cases) {
    AddsHarness adds;
    adds.Feed(c.host);
    EXPECT_EQ(adds.Cursor(), c.cursor) << c.host;
  }
}

TEST(AddsAttributes, AMarkFlowsToTheNextMark) {
  AddsHarness adds;
  adds.Feed("\x1bG4field" + At(0, 10) + "\x1bG0plain");
  EXPECT_EQ(adds.Line(0), " field     plain");
  EXPECT_EQ(adds.Attr(0, 0).flags, 0u);
  EXPECT_EQ(adds.Attr(0, 1).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(0, 9).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(0, 10).flags, 0u);
  EXPECT_EQ(adds.Attr(0, 11).flags, 0u);
  EXPECT_EQ(adds.Terminal().CellFlag(0, 10), kFlagMark | kFlagProtected);
  EXPECT_EQ(adds.Terminal().CellFlag(0, 5) & kFlagCodeBits, kCodeReverse);
  EXPECT_EQ(adds.Cursor(), std::make_pair(0, 16));
}

TEST(AddsAttributes, HostAttributeCharacters) {
  EXPECT_EQ(HostAttributeCode(u'0'), 0);
  EXPECT_EQ(HostAttributeCode(u'1'), kCodeBlank);
  EXPECT_EQ(HostAttributeCode(u'2'), kCodeBlink);
  EXPECT_EQ(HostAttributeCode(u'4'), kCodeReverse);
  EXPECT_EQ(HostAttributeCode(u'8'), kCodeUnderline);
  EXPECT_EQ(HostAttributeCode(u'p'), kCodeDim);
  EXPECT_EQ(HostAttributeCode(u'?'), kCodeBlank | kCodeBlink | kCodeReverse | kCodeUnderline);
  EXPECT_EQ(AttributeCodeFlags(kCodeBlank | kCodeDim), kCellHidden | kCellDim);
  EXPECT_EQ(AttributeCodeFlags(kCodeUnderline | kCodeBlink), kCellUnderline | kCellBlink);
}

// A character written on a mark removes it; the attribute before it flows
// on.
TEST(AddsAttributes, ACharacterOnAMarkRemovesIt) {
  AddsHarness adds;
  adds.Feed("\x1bG4field" + At(0, 10) + "\x1bG0plain" + At(0, 10) + "X");
  EXPECT_EQ(adds.Terminal().CellFlag(0, 10) & kFlagMark, 0);
  EXPECT_EQ(adds.Char(0, 10), u'X');
  EXPECT_EQ(adds.Attr(0, 10).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(0, 14).flags, kCellReverse);
}

// On the last cell of a scrolling screen the screen scrolls first: the mark
// stays in that cell a row higher and the cursor follows it.
TEST(AddsAttributes, AMarkOnTheLastCellScrollsFirst) {
  AddsHarness adds;
  adds.Feed("top" + At(23, 79) + "\x1bG4" "x");
  EXPECT_EQ(adds.Line(0), "");
  EXPECT_EQ(adds.Terminal().CellFlag(22, 79) & kFlagMark, kFlagMark);
  EXPECT_EQ(adds.Line(23), "x");
  EXPECT_EQ(adds.Attr(23, 0).flags, kCellReverse);
  EXPECT_EQ(adds.Cursor(), std::make_pair(23, 1));
}

// ---- protection ---------------------------------------------------------------------

TEST(AddsProtection, WriteProtectShowsTheProtectedAttribute) {
  AddsHarness adds;
  adds.Feed("\x0e" "abc\x0f" "de");
  EXPECT_EQ(adds.Attr(0, 0).flags, kCellDim);
  EXPECT_EQ(adds.Attr(0, 2).flags, kCellDim);
  EXPECT_EQ(adds.Attr(0, 3).flags, 0u);
  EXPECT_EQ(adds.Terminal().CellFlag(0, 1), kFlagProtected);
  adds.Feed("\x1b" "0P");
  EXPECT_EQ(adds.Attr(0, 1).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(0, 3).flags, 0u);
  adds.Feed("\x1b`A");
  EXPECT_EQ(adds.Attr(0, 1).flags, 0u);
  adds.Feed("\x1b`6");
  EXPECT_EQ(adds.Attr(0, 1).flags, kCellReverse);
}

// ESC 0 and a letter: the attribute of protected cells; any other letter
// keeps it.
TEST(AddsProtection, TheProtectedFieldAttribute) {
  const std::pair<char, uint32_t> cases[] = {
      {'@', 0u},
      {'A', kCellDim},
      {'B', kCellBlink},
      {'C', kCellDim | kCellBlink},
      {'P', kCellReverse},
      {'Q', kCellDim | kCellReverse},
      {'R', kCellReverse | kCellBlink},
      {'S', kCellDim | kCellReverse | kCellBlink},
      {'Z', kCellDim},
  };
  for (const auto& [letter, flags] : cases) {
    AddsHarness adds;
    adds.Feed(std::string("\x0e" "ab\x0f" "cd\x1b" "0") + letter);
    EXPECT_EQ(adds.Attr(0, 1).flags, flags) << letter;
    EXPECT_EQ(adds.Attr(0, 2).flags, 0u) << letter;
  }
}

TEST(AddsScreenLook, TheCursorsLook) {
  AddsHarness adds;
  CursorDetailsRecord details{};
  adds.Feed("\x1b`0");
  adds.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 0);
  adds.Feed("\x18");
  adds.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 1);
  adds.Feed("\x17");
  adds.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 0);
  adds.Feed("\x1b`1\x1b`3");
  adds.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 1);
  EXPECT_EQ(int32_t{details.shape}, 3);
  adds.Feed("\x1b`5");
  adds.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int32_t{details.shape}, 1);
}

// In protect mode the cursor never rests on a protected cell; with none
// left it stays where the skip started.
TEST(AddsProtection, TheCursorSkipsProtectedCells) {
  AddsHarness adds;
  adds.Feed("\x0e" "PPP\x0f\x1b&" + At(0, 1));
  EXPECT_EQ(adds.Cursor(), std::make_pair(0, 3));
  adds.Feed("\x08");
  EXPECT_EQ(adds.Cursor(), std::make_pair(23, 79));
  adds.Feed(At(0, 0));
  EXPECT_EQ(adds.Cursor(), std::make_pair(0, 3));
  adds.Feed("x");
  EXPECT_EQ(adds.Line(0), "PPPx");

  AddsHarness full;
  full.Feed("\x1b,\x1b&" + At(5, 5));
  EXPECT_EQ(full.Cursor(), std::make_pair(5, 5));
  EXPECT_TRUE(full.Terminal().ProtectMode());
}

TEST(AddsProtection, InsertAndDeleteLineDoNothingInProtectMode) {
  AddsHarness adds;
  adds.Feed("r0\r\nr1\r\nr2\x1b&" + At(1, 0) + "\x1bM\x1bl");
  EXPECT_EQ(adds.Line(0), "r0");
  EXPECT_EQ(adds.Line(1), "r1");
  EXPECT_EQ(adds.Line(2), "r2");
}

TEST(AddsProtection, ClearUnprotectedKeepsTheProtectedCells) {
  AddsHarness adds;
  adds.Feed("ab\x0e" "PR\x0f" "cd\r\nxyz\x1b&\x1b;");
  EXPECT_EQ(adds.Line(0), "  PR");
  EXPECT_EQ(adds.Line(1), "");
  EXPECT_EQ(adds.Cursor(), std::make_pair(0, 0));
}

TEST(AddsProtection, EraseLineStopsAtAProtectedCell) {
  AddsHarness adds;
  adds.Feed("abc\x0e" "PR\x0f" "def\x1b&" + At(0, 1) + "\x1bK");
  EXPECT_EQ(adds.Line(0), "a  PRdef");
}

// The column's cell protected in each row from the cursor's down.
TEST(AddsProtection, ColumnProtect) {
  AddsHarness adds;
  adds.Feed(At(2, 5) + "\x1bV");
  EXPECT_EQ(adds.Terminal().CellFlag(1, 5), 0);
  EXPECT_EQ(adds.Terminal().CellFlag(2, 5), kFlagProtected);
  EXPECT_EQ(adds.Terminal().CellFlag(23, 5), kFlagProtected);
  EXPECT_EQ(adds.Attr(10, 5).flags, kCellDim);
}

TEST(AddsProtection, EraseToAnAttribute) {
  AddsHarness adds;
  adds.Feed("abc\x0e" "P\x0f" "def" + At(0, 1) + "\x1b!4");
  EXPECT_EQ(adds.Line(0), "a  P");
  EXPECT_EQ(adds.Attr(0, 1).flags, kCellReverse);
  EXPECT_EQ(adds.Attr(0, 3).flags, kCellDim);
  EXPECT_EQ(adds.Attr(5, 5).flags, kCellReverse);
}

// Insert mode in protect mode moves the cells up to the next protected one.
TEST(AddsProtection, InsertInProtectModeStopsAtAProtectedCell) {
  AddsHarness adds;
  adds.Feed("abc\x0e" "P\x0f" "xyz\x1b&\r\x1bQ");
  EXPECT_EQ(adds.Line(0), " abPxyz");
}

TEST(AddsProtection, ClearToProtectedBlanks) {
  AddsHarness adds;
  adds.Feed("abc\x1b&\x1b,");
  EXPECT_EQ(adds.Line(0), "");
  EXPECT_FALSE(adds.Terminal().ProtectMode());
  EXPECT_EQ(adds.Terminal().CellFlag(12, 40), kFlagProtected);
}

// In the Wyse personality protect mode loops the cursor while it lasts.
TEST(AddsProtection, TheWysePersonalityLoopsInProtectMode) {
  AddsHarness adds;
  adds.Terminal().Personality = TADDSProperties::kWyse;
  adds.Feed("\x1b&");
  EXPECT_EQ(adds.Terminal().AutoScroll, TADDSProperties::kLoop);
  adds.Feed("\x1b'");
  EXPECT_EQ(adds.Terminal().AutoScroll, TADDSProperties::kScroll);

  AddsHarness native;
  native.Feed("\x1b&");
  EXPECT_EQ(native.Terminal().AutoScroll, TADDSProperties::kScroll);
}

}  // namespace
}  // namespace ql::termvpa::test
