// Writing host text: attributes and their shadow, protected writing and
// protect mode, line graphics, monitor mode, and the clears.
#include <gtest/gtest.h>

#include <string>

#include "freedomharness.h"

namespace ql::freedom::test {
namespace {

TEST(FreedomAttributes, VideoAttributeCodes) {
  struct Case {
    char p;
    uint8_t code;
  };
  // The low four bits of these parameters are the code: '4' is 0x34 and 'D' is 0x44, both giving
  // 4, while '?' (0x3F) and 'O' (0x4F) both give 15.
  for (const Case& c : {Case{'4', 4}, Case{'D', 4}, Case{'?', 15}, Case{'O', 15}, Case{'0', 0}}) {
    FreedomHarness f;
    f.Feed(std::string("\x1bG") + c.p + "AB");
    EXPECT_EQ(f.Terminal().NormalAttribute(), c.code) << c.p;
    EXPECT_EQ(f.Terminal().CellFlag(0, 0), c.code) << c.p;
    EXPECT_EQ(f.Terminal().CellFlag(0, 1), c.code) << c.p;
    EXPECT_TRUE(f.Attr(0, 1) == FreeEx::AttributeEntry(c.code)) << c.p;
  }
  FreedomHarness f;
  // The low four bits of z (0x7A) are 10, yet the code stays 4, so a parameter is not simply
  // masked.
  f.Feed("\x1bG4\x1bGzA");
  EXPECT_EQ(f.Terminal().NormalAttribute(), 4) << "ESC G z leaves the code";
  EXPECT_EQ(f.Attr(0, 0).flags, 0x10u);
  EXPECT_EQ(FreeEx::AttributeEntry(15).flags, 0x93u);
  EXPECT_EQ(FreeEx::AttributeEntry(4).colour2, 15);
}

TEST(FreedomAttributes, ProtectedWriting) {
  FreedomHarness f;
  f.Feed("\x1bpp");
  EXPECT_EQ(f.Terminal().ProtectedAttribute(), 0x10);
  f.Feed("\x1bpt");
  EXPECT_EQ(f.Terminal().ProtectedAttribute(), 0x14);
  // The shadow of X and Y is 0x14, the protection bit 0x10 joined with code 4, the low four bits
  // of t (0x74). The drawn flag 0x10 checked below comes from code 4 and only happens to equal the
  // protection bit.
  f.Feed("\x1b)XY\x1b(Z");
  EXPECT_EQ(f.Terminal().CellFlag(0, 0), 0x14);
  EXPECT_EQ(f.Terminal().CellFlag(0, 1), 0x14);
  EXPECT_EQ(f.Terminal().CellFlag(0, 2), 0x00);
  EXPECT_EQ(f.Attr(0, 0).flags, 0x10u);
  // In protect mode the cells are skipped.
  f.Feed("\x1b&" + At(0, 0) + "Q");
  EXPECT_EQ(f.Text(0), "XYQ");
}

TEST(FreedomAttributes, LeadAttributeBits) {
  FreedomHarness f;
  f.Feed("\x1bo");
  EXPECT_EQ(f.Terminal().ScreenAttribute(), 0x40);
  f.Feed("\x1bn");
  EXPECT_EQ(f.Terminal().ScreenAttribute(), 0x00);
  f.Feed("\x1b" "b");
  EXPECT_EQ(f.Terminal().ScreenAttribute(), 0x00);
}

// Row 1: protected but for columns 10-14 and from column 20 on.
void TwoFields(FreedomHarness& f) {
  f.Feed(At(1, 0) + "\x1b)" + std::string(10, 'p') + "\x1b(" + std::string(5, ' ') + "\x1b)" + std::string(5, 'p') +
         "\x1b(");
  // Protect mode goes on only once the row is drawn, because from then on text passes over
  // protected cells. The cursor is left at the start of the first field.
  f.Feed("\x1b&" + At(1, 10));
}

TEST(FreedomProtectMode, TextFlowsIntoTheUnprotectedFields) {
  FreedomHarness f;
  TwoFields(f);
  // ABCDE fills columns 10-14, the protected columns 15-19 are passed over, and F and G take 20
  // and 21, leaving the cursor at 22.
  f.Feed("ABCDEFG");
  EXPECT_EQ(f.Text(1), "ppppppppppABCDEpppppFG");
  EXPECT_EQ(f.Terminal().CursorColumn(), 22);
  f.Poll();
  EXPECT_NE(f.StatusRow().find("PROT"), std::string::npos);
  f.Feed("\x1b'");
  f.Poll();
  EXPECT_EQ(f.StatusRow().find("PROT"), std::string::npos);
}

TEST(FreedomProtectMode, MonitorModeInsertOnAProtectedCellWritesNothing) {
  FreedomHarness f;
  TwoFields(f);
  f.Feed("\x1bq\x1bU" + At(1, 3));
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kMonitor);
  // In monitor mode ESC = is shown, not executed; the cursor is placed
  // before monitor mode instead.
  FreedomHarness g;
  TwoFields(g);
  g.Feed("\x1bq" + At(1, 3) + "\x1bU");
  // The Z is dropped altogether: the cursor stays on the protected cell in column 3 instead of
  // moving on to the next field.
  g.Feed("Z");
  EXPECT_EQ(g.Text(1), "pppppppppp     ppppp");
  EXPECT_EQ(g.Terminal().CursorColumn(), 3);
  // An unprotected cell takes the character, shifting its field; so does
  // the monitor's display of a character.
  g.Feed("\x1bX" + At(1, 10) + "\x1bU");
  // Column 10 shows that ESC X ended monitor mode; otherwise the positioning after it would have
  // been displayed, not obeyed.
  EXPECT_EQ(g.Terminal().CursorColumn(), 10);
  g.Terminal().WriteChar(u'Y');
  EXPECT_EQ(g.Text(1), "ppppppppppY    ppppp");
  g.Feed("Z");
  EXPECT_EQ(g.Text(1), "ppppppppppYZ   ppppp");
  EXPECT_EQ(g.Terminal().CellFlag(1, 10), 0) << "the opened cells stay unprotected";
}

TEST(FreedomMonitorMode, EveryCharacterIsShownAndEscUEnds) {
  FreedomHarness f;
  // Eight characters are shown, one cell each: a, BEL, ESC, ESC, b, ESC, G and 4. The cursor
  // therefore ends at column 8, and neither the bell nor ESC G takes effect.
  f.Feed("\x1bU" "a\x07\x1b\x1b" "b\x1bG4");
  EXPECT_EQ(f.Bells(), 0);
  EXPECT_EQ(f.Char(0, 0), u'a');
  EXPECT_EQ(f.Char(0, 1), u'\x07');
  EXPECT_EQ(f.Char(0, 2), u'\x1b');
  EXPECT_EQ(f.Char(0, 3), u'\x1b');
  EXPECT_EQ(f.Char(0, 4), u'b');
  EXPECT_EQ(f.Char(0, 5), u'\x1b');
  EXPECT_EQ(f.Char(0, 6), u'G');
  EXPECT_EQ(f.Terminal().NormalAttribute(), 0);
  f.Feed("\x1bu");
  EXPECT_EQ(f.Terminal().Modes().DisplayMode(), ModeFlags::kNormal);
  EXPECT_EQ(f.Terminal().CursorColumn(), 8) << "ESC u shows nothing";
  f.Feed("\x07");
  EXPECT_EQ(f.Bells(), 1);
}

TEST(FreedomLineGraphics, TheParameterChoosesTheCharacter) {
  struct Case {
    char p;
    char16_t shown;
  };
  // Q (0x51) and ! (0x21) share their low four bits and their character. J (0x4A) and : (0x3A)
  // share theirs too but show different ones, so the low bits alone do not decide.
  for (const Case& c : {Case{'K', u'\u2500'}, Case{'Q', u'\u2566'}, Case{'!', u'\u2566'}, Case{'J', u'\u2502'},
                        Case{':', u'_'}}) {
    FreedomHarness f;
    f.Feed(std::string("\x1b\x07") + c.p);
    EXPECT_EQ(f.Char(0, 0), c.shown) << c.p;
    EXPECT_EQ(f.Terminal().CursorColumn(), 1) << c.p;
  }
}

TEST(FreedomClear, ClearScreenClearsToNulAndEndsProtection) {
  FreedomHarness f;
  f.Terminal().Background = true;
  // Protected writing is still on and protect mode has been turned on when ESC * arrives, so the
  // clear has both flags to end.
  f.Feed("\x1b)ab\x1b&" + At(3, 3) + "x\x1b*");
  EXPECT_EQ(f.Char(0, 0), u'\0');
  EXPECT_EQ(f.Char(3, 3), u'\0');
  EXPECT_EQ(f.Terminal().CellFlag(0, 0), 0);
  EXPECT_FALSE(f.Terminal().Modes().Has(ModeFlags::kProtectMode));
  EXPECT_FALSE(f.Terminal().Modes().Has(ModeFlags::kWriteProtect));
  EXPECT_EQ(f.Terminal().CursorRow(), 0);
  EXPECT_EQ(f.Terminal().CursorColumn(), 0);
}

TEST(FreedomWriting, WrapScrollAndTruncate) {
  FreedomHarness f;
  // x and y take columns 78 and 79. z then wraps, the page scrolls, top is lost and z starts the
  // new row 23.
  f.Feed("top" + At(23, 78) + "xyz");
  EXPECT_EQ(f.Text(0), "") << "the last row wrapped and scrolled";
  EXPECT_EQ(f.Text(22), std::string(78, ' ') + "xy");
  EXPECT_EQ(f.Text(23), "z");
  FreedomHarness t;
  t.Terminal().Truncate = true;
  // With Truncate on there is no wrap: y is written at column 79, then z replaces it there and the
  // cursor stays.
  t.Feed(At(0, 78) + "xyz");
  EXPECT_EQ(t.Text(0), std::string(78, ' ') + "xz");
  EXPECT_EQ(t.Terminal().CursorColumn(), 79);
}

}  // namespace
}  // namespace ql::freedom::test
