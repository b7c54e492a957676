// Screens drawn as programs on a host draw them with the system's terminfo
// entries: "p12" (ANSI mode, after its is2) and "p12-m" (MCDP mode, after
// its is2), read back from the display; and the keys against the entry's
// key capabilities. Where the entries and the terminal differ (p12's sc, rc
// and rep), the terminal holds, and they stay out of these screens.
#include <gtest/gtest.h>

#include <string>

#include "api/screenrecords.h"
#include "testing/tput.h"
#include "termp12harness.h"

namespace ql::termp12::test {
namespace {

using ql::testing::Tput;
using Pos = std::pair<int32_t, int32_t>;

// The arguments are the capability's parameters in terminfo's order, so cup takes the row before
// the column, both from 0.
template <typename... Arguments>
std::string Ansi(const char* capability, Arguments... arguments) {
  return Tput("p12", capability, arguments...);
}

template <typename... Arguments>
std::string Mcdp(const char* capability, Arguments... arguments) {
  return Tput("p12-m", capability, arguments...);
}

// A session after the entry's initialisation.
struct AnsiP12 : TermP12Harness {
  AnsiP12() { Feed(Ansi("is2")); }
};
// The blank is set to the space after is2, so that the cells the attribute codes take can be
// compared as spaces in the rows read back.
struct McdpP12 : TermP12Harness {
  McdpP12() {
    Feed(Mcdp("is2"));
    Set(u"Blank character", 32);
  }
};

// Fills each row with its own letter, row 0 with 'a', row 1 with 'b', so that a moved row can be
// recognised. Every row is addressed with cup, so the result does not depend on how the terminal
// wraps after column 80. The MCDP tests use these p12 strings too.
std::string FullRows(int count) {
  std::string rows;
  for (int row = 0; row < count; ++row) rows += Ansi("cup", row, 0) + std::string(80, static_cast<char>('a' + row));
  return rows;
}

TEST(TermP12Tput, AnsiIs2SelectsAnsiMode) {
  AnsiP12 p12;
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kAnsiTable);
  EXPECT_EQ(p12.ShownLine(0), "");
}

TEST(TermP12Tput, AnsiAddressingAndErasing) {
  AnsiP12 p12;
  // Erasing from column 30 leaves 30 letters of row 1. In row 2, ech blanks columns 10 to 14 and
  // moves nothing, which leaves 80 - 10 - 5 = 65 letters after the gap.
  p12.Feed(FullRows(4) + Ansi("cup", 1, 30) + Ansi("el") + Ansi("cup", 2, 10) + Ansi("ech", 5));
  EXPECT_EQ(p12.ShownLine(0), std::string(80, 'a'));
  EXPECT_EQ(p12.ShownLine(1), std::string(30, 'b'));
  EXPECT_EQ(p12.ShownLine(2), std::string(10, 'c') + "     " + std::string(65, 'c'));
  p12.Feed(Ansi("cup", 3, 40) + Ansi("ed"));
  EXPECT_EQ(p12.ShownLine(3), std::string(40, 'd'));
  p12.Feed(Ansi("home") + "H");
  EXPECT_EQ(p12.Cursor(), Pos(0, 1));
  p12.Feed(Ansi("clear"));
  EXPECT_EQ(p12.ShownLine(0), "");
  EXPECT_EQ(p12.Cursor(), Pos(0, 0));
}

TEST(TermP12Tput, AnsiInsertAndDelete) {
  AnsiP12 p12;
  p12.Feed(FullRows(4) + Ansi("cup", 0, 0) + Ansi("dch", 3));
  EXPECT_EQ(p12.ShownLine(0), std::string(77, 'a'));
  // The inserted line pushes the 'b' row down to row 2. Deleting two lines then removes the blank
  // and the 'b' row, which brings 'c' to row 1 and 'd' to row 2, the row edited next.
  p12.Feed(Ansi("cup", 1, 0) + Ansi("il", 1));
  EXPECT_EQ(p12.ShownLine(1), "");
  EXPECT_EQ(p12.ShownLine(2), std::string(80, 'b'));
  p12.Feed(Ansi("dl", 2));
  EXPECT_EQ(p12.ShownLine(1), std::string(80, 'c'));
  // Inserting XY pushes two letters off the right edge and leaves 78. Z comes after rmir and so
  // overwrites one more, leaving 77.
  p12.Feed(Ansi("cup", 2, 0) + Ansi("smir") + "XY" + Ansi("rmir") + "Z");
  EXPECT_EQ(p12.ShownLine(2), "XYZ" + std::string(77, 'd'));
}

TEST(TermP12Tput, AnsiRegionTabsAndPositions) {
  AnsiP12 p12;
  // The region holds rows 2 to 4 and the cursor is on its last row, so the line feed scrolls only
  // those: 'd' moves up to row 2 and row 4 is blank, while rows 1 and 5 stay.
  p12.Feed(FullRows(6) + Ansi("csr", 2, 4) + Ansi("cup", 4, 0) + "\n");
  EXPECT_EQ(p12.ShownLine(1), std::string(80, 'b'));
  EXPECT_EQ(p12.ShownLine(2), std::string(80, 'd'));
  EXPECT_EQ(p12.ShownLine(4), "");
  EXPECT_EQ(p12.ShownLine(5), std::string(80, 'f'));
  // The region is opened to the whole screen again before the cursor moves are tested. Back tab
  // from column 30 stops at 24, a multiple of eight.
  p12.Feed(Ansi("csr", 0, 23) + Ansi("cup", 10, 30) + Ansi("cbt"));
  EXPECT_EQ(p12.Cursor(), Pos(10, 24));
  p12.Feed(Ansi("hpa", 5) + Ansi("vpa", 12));
  EXPECT_EQ(p12.Cursor(), Pos(12, 5));
  // With all stops cleared and one set at column 5, a tab from column 0 must reach 5; a default
  // stop left over would not be there.
  p12.Feed(Ansi("tbc") + Ansi("hts") + Ansi("hpa", 0) + Ansi("ht"));
  EXPECT_EQ(p12.Cursor(), Pos(12, 5));
}

TEST(TermP12Tput, AnsiAttributesAndProtection) {
  AnsiP12 p12;
  // Each attribute is switched off before the next begins, so each letter carries a single flag.
  // Standout is shown as reverse, which is why the first two expected values are equal.
  p12.Feed(Ansi("rev") + "R" + Ansi("sgr0") + Ansi("smso") + "S" + Ansi("rmso") + Ansi("smul") + "U" +
           Ansi("rmul") + Ansi("bold") + "B" + Ansi("sgr0") + Ansi("blink") + "K" + Ansi("sgr0") + "n");
  EXPECT_EQ(p12.ShownLine(0), "RSUBKn");
  const uint32_t expected[] = {kCellReverse, kCellReverse, kCellUnderline, kCellBold, kCellBlink, 0};
  for (int32_t column = 0; column < 6; ++column) EXPECT_EQ(p12.Attr(0, column).flags, expected[column]) << column;
  p12.Feed(Ansi("cup", 1, 0) + Ansi("prot") + "P" + Ansi("sgr0") + "q");
  // Protection is kept in the cell's flags and not in its attribute, and the mask ignores any
  // other bits there.
  EXPECT_NE(p12.Terminal().CellFlag(1, 0) & kProtectedCell, 0);
  p12.Feed(Ansi("civis"));
  CursorDetailsRecord details{};
  p12.Terminal().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 0);
  p12.Feed(Ansi("cnorm"));
  p12.Terminal().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 1);
}

TEST(TermP12Tput, AnsiKeysSendTheEntrysStrings) {
  AnsiP12 p12;
  // Sent() grows through the whole session, so only what this key press added is returned.
  const auto pressed = [&](int32_t key) {
    const size_t before = p12.Sent().size();
    p12.PressKey(key);
    return p12.Sent().substr(before);
  };
  // This relies on the function keys having consecutive codes: n = 18 presses kKeyF1 + 17 and is
  // compared with kf18.
  for (int32_t n = 1; n <= 18; ++n)
    EXPECT_EQ(pressed(kKeyF1 + n - 1), Ansi(("kf" + std::to_string(n)).c_str())) << n;
  EXPECT_EQ(pressed(kKeyUpArrow), Ansi("kcuu1"));
  EXPECT_EQ(pressed(kKeyDownArrow), Ansi("kcud1"));
  EXPECT_EQ(pressed(kKeyRightArrow), Ansi("kcuf1"));
  EXPECT_EQ(pressed(kKeyLeftArrow), Ansi("kcub1"));
  EXPECT_EQ(pressed(kKeyHome), Ansi("khome"));
  EXPECT_EQ(pressed(kKeyBackspace), Ansi("kbs"));
  EXPECT_EQ(pressed(kKeyClear), Ansi("kclr"));
}

TEST(TermP12Tput, McdpIs2SelectsMcdpMode) {
  TermP12Harness p12;
  // The ANSI string goes first so that the MCDP one has a mode to change; otherwise a session
  // already in MCDP mode would pass without it.
  p12.Feed(Ansi("is2") + Mcdp("is2"));
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kMcdp);
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kMcdpTable);
}

TEST(TermP12Tput, McdpMovesAndEdits) {
  McdpP12 p12;
  p12.Feed(FullRows(4) + Mcdp("cup", 1, 30) + Mcdp("el") + Mcdp("cup", 3, 40) + Mcdp("ed"));
  EXPECT_EQ(p12.ShownLine(1), std::string(30, 'b'));
  EXPECT_EQ(p12.ShownLine(3), std::string(40, 'd'));
  p12.Feed(Mcdp("home") + Mcdp("cuf1") + Mcdp("cuf1"));
  EXPECT_EQ(p12.Cursor(), Pos(0, 2));
  p12.Feed(Mcdp("cup", 2, 5) + Mcdp("cuu1"));
  EXPECT_EQ(p12.Cursor(), Pos(1, 5));
  // Deleting one character leaves 79 letters, and the insertion moves them right by one, so X
  // fills the gap and no letter is lost.
  p12.Feed(Mcdp("cup", 0, 0) + Mcdp("dch1") + Mcdp("ich1") + "X");
  EXPECT_EQ(p12.ShownLine(0), "X" + std::string(79, 'a'));
  p12.Feed(Mcdp("cup", 0, 0) + Mcdp("il1"));
  EXPECT_EQ(p12.ShownLine(0), "");
  EXPECT_EQ(p12.ShownLine(1), "X" + std::string(79, 'a'));
  p12.Feed(Mcdp("dl1"));
  EXPECT_EQ(p12.ShownLine(0), "X" + std::string(79, 'a'));
}

TEST(TermP12Tput, McdpAttributeCodesTakeACell) {
  McdpP12 p12;
  // Each attribute code, sgr0 included, takes a cell of its own: rev is in column 0, R in 1, sgr0
  // in 2, smul in 3 and U in 4. From there on each code replaces the attribute before it, so K
  // blinks without underline.
  p12.Feed(Mcdp("rev") + "R" + Mcdp("sgr0") + Mcdp("smul") + "U" + Mcdp("blink") + "K" + Mcdp("dim") + "D" +
           Mcdp("invis") + "I" + Mcdp("sgr0") + "n");
  EXPECT_EQ(p12.ShownLine(0), " R  U K D I n");
  const std::pair<int32_t, uint32_t> cells[] = {{1, kCellReverse}, {4, kCellUnderline}, {6, kCellBlink},
                                                {8, kCellDim},     {10, kCellHidden},   {12, 0}};
  for (const auto& [column, flags] : cells) EXPECT_EQ(p12.Attr(0, column).flags, flags) << column;
  // The cell the code took is marked in its cell flags, which tells it from a typed space.
  EXPECT_EQ(p12.Terminal().CellFlag(0, 0), kMarkerCell | 4);
}

TEST(TermP12Tput, McdpStatusLineAndPrinterController) {
  McdpP12 p12;
  // The text between tsl and fsl goes to the status line, and fsl brings the cursor back to row 5,
  // column 5, where "screen" continues.
  p12.Feed(Mcdp("cup", 5, 5) + Mcdp("tsl") + "STATUS" + Mcdp("fsl") + "screen");
  EXPECT_EQ(p12.StatusLine(), "STATUS");
  EXPECT_EQ(p12.ShownLine(5), "     screen");
  // Printed text neither shows nor moves the cursor, so "back" follows "screen" directly.
  p12.Feed(Mcdp("mc5") + "to the printer" + Mcdp("mc4") + "back");
  EXPECT_EQ(p12.Printed(), "to the printer");
  EXPECT_EQ(p12.ShownLine(5), "     screenback");
  // The end of MCDP transparent print answers NAK LF.
  EXPECT_EQ(p12.Sent(), "\x15\n");
}

}  // namespace
}  // namespace ql::termp12::test
