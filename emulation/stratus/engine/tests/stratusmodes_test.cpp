// What the settings change in the attributes and the terminal's modes:
// markers of character extent, the communication modes through a local
// escape and block mode, the keyboard lock's filter and the mode switches.
#include <gtest/gtest.h>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratus/stratussequences.h"
#include "stratusharness.h"

namespace ql::stratus::test {
namespace {

constexpr CellAttr kNormal{0, 0, 15};
constexpr CellAttr kReverse{kCellReverse, 0, 15};

// Host row r is display row r + 1 below the upper information line.
constexpr int32_t kRow0 = 1;

TEST(StratusAttributes, AMarkerOfCharacterExtentChangesOnlyItsCell) {
  StratusHarness f(strat102::Descriptor());
  ASSERT_EQ(f.SetNumber(u"AttrExtent", TviStratusEx::kExtentCharacter), TE_OK);
  f.Feed("abcdefghijklmn\x1b= *\x1bG4");
  EXPECT_EQ(f.Line(kRow0), "abcdefghij lmn");
  EXPECT_EQ(f.Attr(kRow0, 10), kNormal);
  EXPECT_EQ(f.Attr(kRow0, 11), kNormal);
  EXPECT_EQ(f.Cursor(), std::make_pair(kRow0, 11));

  // Hidden, the marker colours its own cell only.
  f.Feed("\x1b" "F1\x1b= \"\x1bG4");
  EXPECT_EQ(f.Attr(kRow0, 2), kReverse);
  EXPECT_EQ(f.Attr(kRow0, 3), kNormal);
  EXPECT_EQ(f.Line(kRow0), "abcdefghij lmn");
}

// A marker list records at most one marker a position, in order, within
// the screen.
TEST(StratusAttributes, MarkersStaySortedOneAPosition) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b=%(\x1bG4\x1b=\"!\x1bG2\x1b=%(\x1bG8\x1b=7n\x1bG1");
  const auto entries = f.Terminal().Page().markers.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].position, 2 * 80 + 1);
  EXPECT_EQ(entries[1].position, 5 * 80 + 8);
  EXPECT_EQ(entries[1].code, kMarkerVisible | 8);
  EXPECT_EQ(entries[2].position, 23 * 80 + 78);
  // A line feed at the bottom scrolls them up with their text.
  f.Feed("\x1b=7 \n");
  const auto scrolled = f.Terminal().Page().markers.Entries();
  ASSERT_EQ(scrolled.size(), 3u);
  EXPECT_EQ(scrolled[0].position, 1 * 80 + 1);
  EXPECT_EQ(scrolled[1].position, 4 * 80 + 8);
  EXPECT_EQ(scrolled[2].position, 22 * 80 + 78);
}

// ESC ESC writes one graphics character, protected as graphics text is;
// NAK c a character of the Multinational set, a space for codes outside it.
TEST(StratusAttributes, TheEscapeGraphicAndMultinationalCharacters) {
  StratusHarness f(strat102::Descriptor());
  TviStratusEx& terminal = f.Terminal();
  f.Feed("\x1b\x1b");
  EXPECT_TRUE(terminal.Page().CellProtected(0));
  EXPECT_FALSE(terminal.GraphicsMode());
  EXPECT_EQ(f.Cursor(), std::make_pair(kRow0, 1));
  f.Feed("\x15" "A\x15\x7f" "B");
  EXPECT_FALSE(terminal.Page().CellProtected(1));
  EXPECT_EQ(f.Char(kRow0, 1), terminal.MultinationalCharacter(u'A'));
  EXPECT_NE(f.Char(kRow0, 1), u'A');
  EXPECT_EQ(f.Char(kRow0, 2), u' ');
  EXPECT_EQ(f.Char(kRow0, 3), u'B');
}

// ESC , protects the whole region and hides the cursor; the build's own
// identity leaves protect mode, the TeleVideo 950's stays in it.
TEST(StratusModes, ClearToProtectedHidesTheCursor) {
  for (const int32_t compat : {TviStratusEx::kCompatTele955, TviStratusEx::kCompatTvi950}) {
    StratusHarness f(strat102::Descriptor());
    ASSERT_EQ(f.SetNumber(u"CompatMode", compat), TE_OK);
    f.Feed("\x1b&text\x1b,");
    CursorDetailsRecord details{};
    f.Kernel().GetCursorDetails(&details);
    const uint8_t visible = details.visible;
    EXPECT_EQ(visible, 0) << compat;
    EXPECT_EQ(f.Terminal().ProtectMode(), compat == TviStratusEx::kCompatTvi950) << compat;
    EXPECT_TRUE(f.Terminal().Page().CellProtected(23 * 80 + 79)) << compat;
    EXPECT_EQ(f.Line(kRow0), "") << compat;
  }
}

TEST(StratusModes, HalfDuplexInALocalEscapeIsTheSavedModeUntilTheRefresh) {
  StratusHarness f(strat102::Descriptor());
  TviStratusEx& terminal = f.Terminal();
  ASSERT_EQ(terminal.Page().mode.commMode, kCommFullDuplex);
  terminal.EnterLocalEscape();
  EXPECT_EQ(terminal.Page().mode.commMode, kCommLocalEscape);
  EXPECT_EQ(terminal.Page().mode.savedDuplex, kCommFullDuplex);
  EXPECT_TRUE(terminal.HostInputBlocked());
  // The queued ESC and the keys typed after it form the local command.
  f.Session().QueueInputChar(u'D');
  f.Session().QueueInputChar(u'H');
  f.Feed("");
  EXPECT_EQ(terminal.Page().mode.savedDuplex, kCommHalfDuplex);
  EXPECT_EQ(terminal.Page().mode.commMode, kCommHalfDuplex) << "the command's refresh ends the local escape";
  EXPECT_EQ(terminal.HalfDuplex, TviStratusEx::kHalfDuplex);
  EXPECT_FALSE(terminal.HostInputBlocked());
}

TEST(StratusModes, LocalModeOnlyFromADuplexMode) {
  StratusHarness f(strat102::Descriptor());
  TviStratusEx& terminal = f.Terminal();
  f.Feed("\x1b" "B");
  EXPECT_EQ(terminal.Page().mode.commMode, kCommBlock);
  EXPECT_TRUE(terminal.BlockMode);
  EXPECT_FALSE(terminal.HostInputBlocked()) << "block mode takes host data";
  f.Feed("\x1b" "c");
  EXPECT_EQ(terminal.Page().mode.commMode, kCommBlock);
  EXPECT_FALSE(terminal.BlockMode);
  f.Feed("\x1b" "C");
  EXPECT_EQ(terminal.Page().mode.commMode, kCommFullDuplex);
  f.Feed("\x1b" "c");
  EXPECT_EQ(terminal.Page().mode.commMode, kCommLocal);
  EXPECT_TRUE(terminal.HostInputBlocked());
}

TEST(StratusModes, TheLockedKeyboardPassesItsOwnKindsOfKey) {
  StratusHarness f(strat102::Descriptor());
  TviStratusEx& terminal = f.Terminal();
  EXPECT_TRUE(terminal.KeyPassesLock(200));
  f.Feed("\x1b#");
  ASSERT_TRUE(terminal.Page().mode.keyboardLocked);
  struct Case {
    int32_t key;
    bool passes;
  };
  constexpr Case kCases[] = {{2, false}, {3, true},    {4, true},    {5, false},   {69, false},  {70, true},
                             {85, true}, {86, false},  {90, true},   {105, true},  {106, false}, {110, true},
                             {125, true}, {126, false}, {359, false}, {360, true}, {371, true},  {372, false}};
  for (const Case& c : kCases) EXPECT_EQ(terminal.KeyPassesLock(c.key), c.passes) << c.key;
  f.Feed("\x1b\"");
  EXPECT_TRUE(terminal.KeyPassesLock(2));
}

TEST(StratusModes, MonitorModeTakesEveryCharacter) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1bU");
  EXPECT_EQ(f.Session().CurrentSequenceTable(), kParserMonitor);
  EXPECT_EQ(f.Terminal().Page().mode.loadState, kLoadMonitor);
}

TEST(StratusModes, TheOptionSwitches) {
  StratusHarness f(strat102::Descriptor());
  TviStratusEx& terminal = f.Terminal();
  f.Feed("\x1b[=2l");
  EXPECT_EQ(terminal.AttrExtent, TviStratusEx::kExtentLine);
  f.Feed("\x1b[=2h\x1b[=7l");
  EXPECT_EQ(terminal.AttrExtent, TviStratusEx::kExtentPage);
  EXPECT_FALSE(terminal.Autowrap);
  f.Feed("\x1b[=5h");
  EXPECT_TRUE(terminal.DimSwap());
  f.Feed("\x1b[=011l\x1b[=67h");
  EXPECT_FALSE(terminal.FeatureBits().bits[0]);
  EXPECT_TRUE(terminal.KeyLabelDisplay());
  f.Feed("\x1b[=3h");
  EXPECT_EQ(terminal.ScreenColumns(), 132);
  EXPECT_EQ(f.Columns(), 132);
  f.Feed("\x1b[=99h");
  EXPECT_EQ(terminal.ScreenColumns(), 132);
}

TEST(StratusModes, TheInsertCharacterOfTheTvi950IdentityStays) {
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b" "e.");
  EXPECT_EQ(f.Terminal().InsertChar, u'.');
  ASSERT_EQ(f.SetNumber(u"CompatMode", TviStratusEx::kCompatTvi950), TE_OK);
  const int32_t kept = f.Terminal().InsertChar;
  f.Feed("\x1b" "e-");
  EXPECT_EQ(f.Terminal().InsertChar, kept);
}

}  // namespace
}  // namespace ql::stratus::test
