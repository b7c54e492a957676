// The VT100 and VT52 personalities: entering and leaving them, the status
// row, the replies, wrapping, regions and origin mode, the character sets,
// the printer controller, the modes of ESC [ h and l, VT52's own sequences,
// and the keys, each against the vt100 and vt52 terminfo entries where
// they name it.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpkeys.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

using ql::testing::Tput;

// Host sequences are fed to the terminal in its VT100 or VT52 personality, and the screen,
// attributes, cursor, replies and key output are compared with literal values or with strings from
// terminfo. The tests start by entering a personality from HP mode, since that decides which
// sequences and key tables are in force. Text rows are 0 to 23 and row 24 shows the mode.
// Positions inside ESC [ sequences count from 1, while the harness and the terminfo parameters
// count from 0.
constexpr const char* kEnterVt100 = "\x1b&k1\\";
// VT52 is reached by way of VT100: the first sequence leaves HP mode, and only then does ESC [ ? 2
// l have its VT meaning.
constexpr const char* kEnterVt52 = "\x1b&k1\\\x1b[?2l";

// For capabilities without parameters. Those that take a position or a count call Tput directly.
std::string Vt100(const char* name) { return Tput("vt100", name); }
std::string Vt52(const char* name) { return Tput("vt52", name); }

TEST(TermHpVt, EnteringVt100ClearsTheScreenAndShowsTheStatusRow) {
  TermHpHarness hp;
  hp.Feed("HP text");
  hp.Feed(kEnterVt100);
  EXPECT_EQ(hp.Terminal().VtMode(), HPEm::kVt100Mode);
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(24), "  VT100 mode");
  EXPECT_EQ(hp.Attr(24, 0).flags, kCellReverse | kCellBold);
  EXPECT_EQ(hp.Line(26), "") << "no HP status line";
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(hp.Session().CurrentSequenceTable(), kVtSet);
  EXPECT_TRUE(hp.Terminal().KeyTableEnabled(kVtModeKeys));
  EXPECT_FALSE(hp.Terminal().KeyTableEnabled(kHpModeKeys));
  // Back: HP display memory as it was.
  hp.Feed("vt text\x1b&k0\\");
  EXPECT_EQ(hp.Terminal().VtMode(), HPEm::kHpMode);
  EXPECT_EQ(hp.Line(0), "HP text");
  EXPECT_EQ(hp.Session().CurrentSequenceTable(), kHpSet);
  EXPECT_TRUE(hp.Terminal().KeyTableEnabled(kHpModeKeys));
  EXPECT_FALSE(hp.Terminal().KeyTableEnabled(kVtModeKeys));
}

TEST(TermHpVt, AHardResetLeavesTheVtModes) {
  TermHpHarness hp;
  hp.Feed(kEnterVt52);
  // Starts from VT52, the deeper of the two modes, to show that one reset goes straight back to HP
  // mode and not to VT100.
  hp.PressKey(kKeyHardReset);
  EXPECT_EQ(hp.Terminal().VtMode(), HPEm::kHpMode);
  EXPECT_NE(hp.Line(24), "  VT52 mode");
}

TEST(TermHpVt, TheIdentificationAndTheReports) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.Feed(kEnterVt100);
  // Drops anything sent while the mode was entered, so the first case compares only its own
  // answer.
  sent.Next();
  struct Case {
    const char* asks;
    const char* answer;
  };
  const Case cases[] = {
      {"\x1b[c", "\x1b[?1;2c"},
      {"\x1b[0c", "\x1b[?1;2c"},
      {"\x1bZ", "\x1b/Z"},
      {"\x1b[5n", "\x1b[0n"},
      {"\x1b[5;10H\x1b[6n", "\x1b[005;010R"},
      {"\x1b[?15n", "\x1b[?10n"},
      {"\x05", "\x06"},
  };
  for (const Case& c : cases) {
    hp.Feed(c.asks);
    // The cursor report counts from 1 and pads to three digits, so the move to 5;10 comes back as
    // 005;010. ESC Z gets the short VT52 style answer even in VT100 mode, unlike ESC [ c.
    EXPECT_EQ(sent.Next(), c.answer) << c.asks;
  }
}

TEST(TermHpVt, WrapLeavesTheCursorInTheLastColumnUntilTheNextCharacter) {
  TermHpHarness hp;
  // The 80 characters fill columns 0 to 79 exactly. The wrap is held back until y arrives, which
  // then goes to column 0 of the next row.
  hp.Feed(std::string(kEnterVt100) + "\x1b[?7h" + std::string(80, 'x'));
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 79));
  hp.Feed("y");
  EXPECT_EQ(hp.Char(1, 0), u'y');
  EXPECT_EQ(hp.Cursor(), std::make_pair(1, 1));
  // Without wrap the last column takes what follows.
  hp.Feed("\x1b[?7l\x1b[3;1H" + std::string(79, 'a') + "bcd");
  EXPECT_EQ(hp.Char(2, 79), u'd');
  EXPECT_EQ(hp.Line(3), "");
}

TEST(TermHpVt, ARegionScrollsAlone) {
  TermHpHarness hp;
  hp.Feed(kEnterVt100);
  for (int row = 1; row <= 24; ++row) hp.Feed("\x1b[" + std::to_string(row) + ";1Hrow " + std::to_string(row));
  hp.Feed("\x1b[5;10r\x1b[10;1H\n");
  EXPECT_EQ(hp.Line(3), "row 4") << "above the region";
  EXPECT_EQ(hp.Line(4), "row 6");
  EXPECT_EQ(hp.Line(8), "row 10");
  EXPECT_EQ(hp.Line(9), "");
  EXPECT_EQ(hp.Line(10), "row 11") << "below the region";
  EXPECT_EQ(hp.Cursor(), std::make_pair(9, 0));
  // Reverse index at the region's top scrolls it down.
  hp.Feed("\x1b[5;1H\x1bM");
  EXPECT_EQ(hp.Line(4), "");
  EXPECT_EQ(hp.Line(5), "row 6");
}

TEST(TermHpVt, AfterAResetALineFeedAtTheBottomStillScrolls) {
  TermHpHarness hp;
  hp.Feed(std::string(kEnterVt100) + "first\x1b" "c\x1b[24;1Hlast\n");
  EXPECT_EQ(hp.Line(22), "last");
  EXPECT_EQ(hp.Cursor(), std::make_pair(23, 0)) << "LF as CR LF after the reset";
}

TEST(TermHpVt, OriginModeAddressesInsideTheRegion) {
  TermHpHarness hp;
  hp.Feed(std::string(kEnterVt100) + "\x1b[5;10r\x1b[?6h");
  EXPECT_EQ(hp.Cursor(), std::make_pair(4, 0)) << "home is the region's top";
  hp.Feed("\x1b[3;4HX\x1b[6n");
  EXPECT_EQ(hp.Char(6, 3), u'X');
  hp.Feed("\x1b[?6l");
  // Leaving origin mode sends the cursor to the screen's own home, but the region limits stay set.
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(hp.Terminal().Vt().scrollTop, 4);
  EXPECT_EQ(hp.Terminal().Vt().scrollBottom, 9);
}

// In origin mode a region moves only the origin; the region stays above
// the status row, which a scroll never reaches.
TEST(TermHpVt, AnOriginMovedDownKeepsItsRegionAboveTheStatusRow) {
  TermHpHarness hp;
  // The second region is asked for while origin mode is on, so it only sets the offset: row 18
  // becomes 17.
  hp.Feed(std::string(kEnterVt100) + "\x1b[5;20r\x1b[?6h\x1b[18;24r");
  const VtState& vt = hp.Terminal().Vt();
  EXPECT_EQ(vt.originOffset, 17);
  // The sum is the region's last row on the screen. It has to stay below 24, the status row, or a
  // scroll would carry the mode text away.
  EXPECT_LT(vt.scrollBottom + vt.originOffset, 24);
  // Row 30 lies beyond the region, so the cursor is held at its bottom. The line feeds then scroll
  // there, and the cursor ends on row 23.
  hp.Feed("\x1b[30;1H\n\n\n\n\n\n\n\n");
  EXPECT_EQ(hp.Line(24), "  VT100 mode");
  EXPECT_EQ(hp.Cursor(), std::make_pair(23, 0));
}

TEST(TermHpVt, TheCharacterSets) {
  TermHpHarness hp;
  // The three q land in columns 0, 1 and 2. The first uses G0 with graphics, the second G0 back on
  // ASCII, and the third G1, which SO selects until SI.
  hp.Feed(std::string(kEnterVt100) + "\x1b(0q\x1b(Bq\x1b)B\x0eq\x0f");
  EXPECT_EQ(hp.Char(0, 0), u'\u2500') << "G0 special graphics";
  EXPECT_EQ(hp.Char(0, 1), u'q');
  EXPECT_EQ(hp.Char(0, 2), u'q') << "SO with G1 ASCII";
  hp.Feed("\x1b)0\x0eq\x0fq");
  EXPECT_EQ(hp.Char(0, 3), u'\u2500') << "SO with G1 special graphics";
  // SI goes back to G0, which is still ASCII, although G1 now holds the graphics.
  EXPECT_EQ(hp.Char(0, 4), u'q');
}

TEST(TermHpVt, ThePrinterControllerPrintsAndShowsNothing) {
  TermHpHarness hp;
  // Between ESC [ 5 i and ESC [ 4 i the text goes to the print job and leaves the cursor alone.
  // The move to row 2 is obeyed only because the controller has already been closed.
  hp.Feed(std::string(kEnterVt100) + "\x1b[5iabc\x1b[4i\x1b[2;1Hshown");
  EXPECT_EQ(hp.Printed(), "abc");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(1), "shown") << "VT sequences again after ESC [ 4 i";
  EXPECT_FALSE(hp.Terminal().PrinterOpen());
  // A kernel that refuses the job: the text stays on the screen.
  hp.Kernel().printerRefuses = true;
  hp.Feed("\x1b[5idef");
  // With no job opened, "def" is ordinary text and continues at the cursor, right after "shown".
  EXPECT_EQ(hp.Line(1), "showndef");
}

TEST(TermHpVt, ScreenAlignmentFillsTheTextRows) {
  TermHpHarness hp;
  hp.Feed(std::string(kEnterVt100) + "\x1b#8");
  // The fill covers the full width of the 24 text rows, so a row one cell short would fail here.
  for (int32_t row = 0; row < 24; ++row) EXPECT_EQ(hp.Line(row), std::string(80, 'E')) << row;
  EXPECT_EQ(hp.Line(24), "  VT100 mode");
}

TEST(TermHpVt, TheColumnChange) {
  TermHpHarness hp;
  // The change to 132 columns also clears the text, while the status row is shown again at the new
  // width.
  hp.Feed(std::string(kEnterVt100) + "text\x1b[?3h");
  EXPECT_EQ(hp.Columns(), 132);
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(24), "  VT100 mode");
  hp.Feed("\x1b&k0\\");
  EXPECT_EQ(hp.Columns(), 80) << "HP mode at 80 columns";
}

TEST(TermHpVt, TheAttributeTable) {
  TermHpHarness hp;
  // Attributes add up until they are reset. The 0 in 0;1 drops reverse before setting bold, 4;5
  // joins underline and blink to that bold, and ESC [ m without a number clears the lot.
  hp.Feed(std::string(kEnterVt100) + "\x1b[7mr\x1b[0;1mb\x1b[4;5mu\x1b[mn");
  EXPECT_EQ(hp.Attr(0, 0).flags, kCellReverse);
  EXPECT_EQ(hp.Attr(0, 1).flags, kCellBold);
  EXPECT_EQ(hp.Attr(0, 2).flags, kCellBold | kCellUnderline | kCellBlink);
  EXPECT_EQ(hp.Attr(0, 3).flags, 0u);
}

// ---- VT52 -----------------------------------------------------------------------------------------

TEST(TermHpVt52, ItsOwnSequences) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.Feed(kEnterVt52);
  EXPECT_EQ(hp.Terminal().VtMode(), HPEm::kVt52Mode);
  EXPECT_EQ(hp.Line(24), "  VT52 mode");
  sent.Next();
  // ESC Y takes the row and then the column as characters offset by 32: the percent sign is 37 and
  // gives row 5, the parenthesis is 40 and gives column 8.
  hp.Feed("\x1bY%(X");
  EXPECT_EQ(hp.Char(5, 8), u'X');
  hp.Feed("\x1bZ\x1b[c");
  // Both requests get the VT52 answer here, even ESC [ c, which VT100 mode answers with ESC [ ? 1
  // ; 2 c.
  EXPECT_EQ(sent.Next(), "\x1b/Z\x1b/Z");
  hp.Feed("\x1bHline one\x1bY!!two\x1b[2J");
  EXPECT_EQ(hp.Line(0), "line one") << "ESC [ 2 J does nothing in VT52 mode";
  // Two spaces after ESC Y mean row 0, column 0, so ESC J clears the whole text area, including
  // the X left on row 5.
  hp.Feed("\x1bY  \x1bJ");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Line(1), "");
  EXPECT_EQ(hp.Line(5), "");
  // ESC < goes back to VT100 mode, where ESC [ c is again answered in the VT100 form.
  hp.Feed("\x1b<\x1b[c");
  EXPECT_EQ(sent.Next(), "\x1b[?1;2c") << "VT100 again";
  EXPECT_EQ(hp.Line(24), "  VT100 mode");
}

TEST(TermHpVt52, GraphicsAndTheCursor) {
  TermHpHarness hp;
  // The cursor goes to row 5, column 5, and then up, right, left and down, which must bring it
  // back there. The literals are split because the letters A to F would otherwise join the hex
  // escape.
  hp.Feed(std::string(kEnterVt52) + "\x1b" "Fq\x1bGq\x1bY%%\x1b" "A\x1b" "C\x1b" "D\x1b" "B");
  EXPECT_EQ(hp.Char(0, 0), u'\u2500');
  EXPECT_EQ(hp.Char(0, 1), u'q');
  EXPECT_EQ(hp.Cursor(), std::make_pair(5, 5));
  hp.Feed("\x1bY  top\x1bI");
  EXPECT_EQ(hp.Line(1), "top") << "reverse line feed at the top scrolls down";
}

// ---- terminfo screens ----------------------------------------------------------------------------

TEST(TermHpVtTput, Vt100Screens) {
  TermHpHarness hp;
  hp.Feed(kEnterVt100);
  hp.Feed("junk" + Vt100("clear"));
  EXPECT_EQ(hp.Line(0), "");
  hp.Feed(Tput("vt100", "cup", 5, 10) + "X");
  EXPECT_EQ(hp.Char(5, 10), u'X');
  hp.Feed(Vt100("home") + "H");
  EXPECT_EQ(hp.Char(0, 0), u'H');
  // The erase starts at column 4, the blank after "keep", and takes the rest of the row.
  hp.Feed(Tput("vt100", "cup", 5, 0) + "keep erase" + Tput("vt100", "cup", 5, 4) + Vt100("el"));
  EXPECT_EQ(hp.Line(5), "keep");
  hp.Feed(Tput("vt100", "cup", 5, 2) + Vt100("el1"));
  // Erasing to the start of the row includes the cursor's own cell: columns 0 to 2 go and the p in
  // column 3 stays.
  EXPECT_EQ(hp.Line(5), "   p");
  hp.Feed(Tput("vt100", "cup", 6, 0) + "below" + Tput("vt100", "cup", 5, 3) + Vt100("ed"));
  EXPECT_EQ(hp.Line(6), "");
  // sc and rc (ESC 7, ESC 8).
  EXPECT_EQ(Vt100("sc"), "\x1b" "7");
  hp.Feed(Tput("vt100", "cup", 8, 8) + Vt100("sc") + Vt100("home") + Vt100("rc") + "R");
  EXPECT_EQ(hp.Char(8, 8), u'R');
  // Relative moves with counts.
  hp.Feed(Tput("vt100", "cup", 10, 10) + Tput("vt100", "cuu", 3) + Tput("vt100", "cuf", 4) + "U");
  EXPECT_EQ(hp.Char(7, 14), u'U');
  hp.Feed(Tput("vt100", "cud", 2) + Tput("vt100", "cub", 5) + "D");
  EXPECT_EQ(hp.Char(9, 10), u'D');
  // A region with ind and ri inside it.
  hp.Feed(Vt100("clear") + Tput("vt100", "csr", 2, 4) + Tput("vt100", "cup", 2, 0) + "a" +
          Tput("vt100", "cup", 3, 0) + "b" + Tput("vt100", "cup", 4, 0) + "c" + Vt100("ind"));
  // The region is rows 2 to 4 and the cursor is on row 4 after writing c, so ind scrolls: a is
  // lost, b moves to row 2 and row 4 is blank. At the region's top, ri then moves b back to row 3.
  EXPECT_EQ(hp.Line(2), "b");
  EXPECT_EQ(hp.Line(4), "");
  hp.Feed(Tput("vt100", "cup", 2, 0) + Vt100("ri"));
  EXPECT_EQ(hp.Line(2), "");
  EXPECT_EQ(hp.Line(3), "b");
}

TEST(TermHpVtTput, Vt100AttributesAndLineDrawing) {
  TermHpHarness hp;
  hp.Feed(kEnterVt100);
  // The sgr0 between the letters keeps one attribute from carrying over to the next, so the checks
  // below can expect a single flag.
  hp.Feed(Vt100("rev") + "r" + Vt100("sgr0") + Vt100("bold") + "b" + Vt100("sgr0") + Vt100("smul") + "u" +
          Vt100("sgr0") + Vt100("blink") + "k" + Vt100("sgr0") + "n");
  EXPECT_EQ(hp.Attr(0, 0).flags, kCellReverse);
  EXPECT_EQ(hp.Attr(0, 1).flags, kCellBold);
  EXPECT_EQ(hp.Attr(0, 2).flags, kCellUnderline);
  EXPECT_EQ(hp.Attr(0, 3).flags, kCellBlink);
  EXPECT_EQ(hp.Attr(0, 4).flags, 0u);
  // The entry's acsc pairs "lqkxmj" with themselves: the corners and lines.
  hp.Feed(Tput("vt100", "cup", 2, 0) + Vt100("enacs") + Vt100("smacs") + "lqk" + Tput("vt100", "cup", 3, 0) +
          "x x" + Tput("vt100", "cup", 4, 0) + "mqj" + Vt100("rmacs") + "q");
  EXPECT_EQ(hp.Line(2), "\u250c\u2500\u2510");
  EXPECT_EQ(hp.Line(3), "\u2502 \u2502");
  EXPECT_EQ(hp.Line(4), "\u2514\u2500\u2518q");
}

TEST(TermHpVtTput, Vt100Tabs) {
  TermHpHarness hp;
  // Clearing the default stops first leaves only those at columns 12 and 30, so the tabs cannot
  // stop anywhere else.
  hp.Feed(std::string(kEnterVt100) + Vt100("tbc") + Tput("vt100", "cup", 0, 12) + Vt100("hts") +
          Tput("vt100", "cup", 0, 30) + Vt100("hts") + "\r" + Vt100("ht") + "A" + Vt100("ht") + "B");
  EXPECT_EQ(hp.Char(0, 12), u'A');
  EXPECT_EQ(hp.Char(0, 30), u'B');
  hp.Feed(Vt100("ht") + "C");
  EXPECT_EQ(hp.Char(1, 12), u'C') << "none after the cursor: the next line's first stop";
}

TEST(TermHpVtTput, Vt52Screens) {
  TermHpHarness hp;
  hp.Feed(kEnterVt52);
  hp.Feed("junk" + Vt52("clear"));
  EXPECT_EQ(hp.Line(0), "");
  hp.Feed(Tput("vt52", "cup", 5, 10) + "X");
  EXPECT_EQ(hp.Char(5, 10), u'X');
  hp.Feed(Tput("vt52", "cup", 5, 0) + "keep erase" + Tput("vt52", "cup", 5, 4) + Vt52("el"));
  EXPECT_EQ(hp.Line(5), "keep");
  hp.Feed(Tput("vt52", "cup", 6, 0) + "below" + Tput("vt52", "cup", 5, 3) + Vt52("ed"));
  EXPECT_EQ(hp.Line(6), "");
  // From row 10, column 10, one up and one right give row 9, column 11. After U the cursor is at
  // column 12, so one down and two left put D at row 10, column 10.
  hp.Feed(Tput("vt52", "cup", 10, 10) + Vt52("cuu1") + Vt52("cuf1") + "U");
  EXPECT_EQ(hp.Char(9, 11), u'U');
  hp.Feed(Vt52("cud1") + Vt52("cub1") + Vt52("cub1") + "D");
  EXPECT_EQ(hp.Char(10, 10), u'D');
  hp.Feed(Vt52("home") + "H");
  EXPECT_EQ(hp.Char(0, 0), u'H');
  hp.Feed(Vt52("ri"));
  EXPECT_EQ(hp.Line(1), "H") << "ri at the top scrolls down";
  hp.Feed(Tput("vt52", "cup", 3, 0) + Vt52("smacs") + "q" + Vt52("rmacs") + "q");
  EXPECT_EQ(hp.Line(3), "\u2500q");
}

// ---- keys -----------------------------------------------------------------------------------------

TEST(TermHpVtKeys, TheCursorKeysInBothModes) {
  TermHpHarness hp;
  hp.Feed(kEnterVt100);
  // The keys are paired with terminfo's names for what they send. The terminfo strings are those
  // of application mode.
  const struct {
    int32_t key;
    const char* capability;
  } arrows[] = {{kKeyUp, "kcuu1"}, {kKeyDown, "kcud1"}, {kKeyRight, "kcuf1"}, {kKeyLeft, "kcub1"}};
  hp.Feed(Vt100("smkx"));
  EXPECT_TRUE(hp.Terminal().KeyTableEnabled(kVtCursorApplication));
  EXPECT_TRUE(hp.Terminal().KeyTableEnabled(kVtKeypadApplication));
  for (const auto& arrow : arrows) {
    HostReplies sent(hp);
    // A new HostReplies may still hold earlier output, so the first Next empties it before the key
    // is pressed.
    sent.Next();
    hp.PressKey(arrow.key);
    EXPECT_EQ(sent.Next(), Vt100(arrow.capability)) << arrow.capability << " in application mode";
  }
  hp.Feed(Vt100("rmkx"));
  for (const auto& arrow : arrows) {
    HostReplies sent(hp);
    sent.Next();
    hp.PressKey(arrow.key);
    // The terminfo string is ESC O and a letter. Cutting its first two characters and putting ESC
    // [ in front gives the normal mode form, so ESC O A becomes ESC [ A.
    EXPECT_EQ(sent.Next(), "\x1b[" + Vt100(arrow.capability).substr(2)) << arrow.capability << " in normal mode";
  }
}

TEST(TermHpVtKeys, ThePfKeysTheKeypadAndBackspace) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.Feed(kEnterVt100);
  for (int32_t n = 0; n < 4; ++n) {
    hp.PressKey(kKeyPf1 + n);
    // The key codes of PF1 to PF4 follow one another, as do the names kf1 to kf4. The temporary
    // string lives until the whole expression is done, so the pointer from c_str is good for the
    // call.
    EXPECT_EQ(sent.Next(), Vt100(("kf" + std::to_string(n + 1)).c_str()));
  }
  hp.PressKey(kKeyBackspace);
  EXPECT_EQ(sent.Next(), Vt100("kbs"));
  // Turns on the application keypad. Without it the digit keys would not send the ESC O codes
  // expected below.
  hp.Feed("\x1b=");
  for (int32_t n = 0; n < 10; ++n) {
    hp.PressKey(kKeyNumpad0 + n);
    // The final letters run from p for 0 to y for 9, in step with the key codes.
    EXPECT_EQ(sent.Next(), std::string("\x1bO") + static_cast<char>('p' + n));
  }
}

TEST(TermHpVtKeys, TheUserKeysGoAtOnce) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.SetTextProperty(u"FnString0", u"ls");
  hp.Feed(kEnterVt100);
  hp.PressKey(kKeyF1);
  EXPECT_EQ(sent.Next(), "ls\r") << "whatever the key's type, no prompt waited for";
  hp.Feed("\x1b[?2l");
  // The second user key has no string set by this test, so what goes is its default, ESC q, with
  // the same CR added. The change to VT52 mode makes no difference to that.
  hp.PressKey(kKeyF1 + 1);
  EXPECT_EQ(sent.Next(), "\x1bq\r");
}

}  // namespace
}  // namespace ql::termhp::test
