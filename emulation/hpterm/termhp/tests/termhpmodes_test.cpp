// The modes and settings the host sets (ESC & k, s, x, w, q and ESC * d),
// the keyboard's lock and the soft and hard resets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/eventflags.h"
#include "api/screenrecords.h"
#include "emulbase/screenoperations.h"
#include "termhp/hpkeys.h"
#include "termhp/hpsequences.h"
#include "testing/temphome.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

using ql::testing::Tput;

// Remote and the kernel's host input flag must change together: the flag is what stops the host's
// data, so a change to one alone would leave the terminal reading data it should hold back, or the
// reverse.
TEST(TermHpModes, RemoteModeSwitchesTheKernelsHostInput) {
  TermHpHarness hp;
  hp.Feed("\x1b&k1R");
  EXPECT_EQ(hp.Terminal().Remote, 1);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagHostInput], 1);
  hp.Feed("\x1b&k0R");
  EXPECT_EQ(hp.Terminal().Remote, 0);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagHostInput], 0);
  EXPECT_FALSE(hp.Session().HostInputEnabled());
  // The host's data waits; a reset brings remote mode back.
  const std::string waiting = "more";
  // The result counts the bytes taken, 0 of 4 here, so the caller still holds the text and gives
  // it again after the reset. Row 0 then reads "more" once; had the first call kept anything, it
  // would show twice.
  EXPECT_EQ(hp.Session().DisplayString(reinterpret_cast<const uint8_t*>(waiting.data()), 4, 0), 0);
  hp.Session().Reset(0, 0, 0);
  EXPECT_EQ(hp.Terminal().Remote, 1);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagHostInput], 1);
  hp.Feed(waiting);
  EXPECT_EQ(hp.Line(0), "more");
}

// What each letter of ESC & k, s and x sets, one at a time from a new
// session's values.
struct SettingCase {
  const char* sequence;
  // Checked against the terminal after the whole sequence was fed; it only reads, so it can't
  // disturb the settings.
  std::function<bool(const HPEmEx&)> holds;
};

TEST(TermHpModes, EachLetterSetsItsSetting) {
  // An uppercase letter ends a sequence and a lowercase one keeps it open for the next number:
  // 1a1b1C sets A, B and C. The same holds for the letters that are signs: "{" is "[" plus 0x20,
  // just as "a" is "A" plus 0x20, so 1{0M turns on smooth scrolling and then handles 0M.
  const SettingCase cases[] = {
      {"\x1b&k1A", [](const HPEmEx& t) { return t.AutoLF == 1; }},
      {"\x1b&k1B", [](const HPEmEx& t) { return t.Block == 1; }},
      {"\x1b&k1C", [](const HPEmEx& t) { return t.CapsLocked; }},
      {"\x1b&k0D", [](const HPEmEx& t) { return !t.MarginBell; }},
      {"\x1b&k1K", [](const HPEmEx& t) { return t.AutoKbdLock; }},
      {"\x1b&k1L", [](const HPEmEx& t) { return t.LocalEcho; }},
      {"\x1b&k1M", [](const HPEmEx& t) { return t.ModifyAll == 1; }},
      {"\x1b&k1N", [](const HPEmEx& t) { return t.SpowLatch(); }},
      {"\x1b&k1P", [](const HPEmEx& t) { return (t.ShownShiftState() & HPEm::kShiftCapsLock) != 0; }},
      {"\x1b&k1[", [](const HPEmEx& t) { return t.SmoothScroll == 1; }},
      {"\x1b&k1{0M", [](const HPEmEx& t) { return t.SmoothScroll == 1 && t.ModifyAll == 0; }},
      {"\x1b&k1]", [](const HPEmEx& t) { return t.EnterActsAsSelect(); }},
      {"\x1b&k1a1b1C", [](const HPEmEx& t) { return t.AutoLF == 1 && t.Block == 1 && t.CapsLocked; }},
      {"\x1b&s3A", [](const HPEmEx& t) { return t.XmitFnctn == 3; }},
      {"\x1b&s1B", [](const HPEmEx& t) { return t.Spow; }},
      {"\x1b&s1C", [](const HPEmEx& t) { return t.InhEOLWrap; }},
      {"\x1b&s1D", [](const HPEmEx& t) { return t.LinePage == THpProperties::kPageTransmissions; }},
      {"\x1b&s1G", [](const HPEmEx& t) { return t.InhHndShk; }},
      {"\x1b&s1H", [](const HPEmEx& t) { return t.InhDC2; }},
      {"\x1b&s2N", [](const HPEmEx& t) { return t.EscXfer == 2; }},
      {"\x1b&x1C", [](const HPEmEx& t) { return t.SendCursorPosn; }},
  };
  for (const SettingCase& c : cases) {
    // A new terminal for each case, so that a setting left on by one sequence can't make a later
    // case pass.
    TermHpHarness hp;
    hp.Feed(c.sequence);
    // The message skips the ESC at the start of the sequence, which keeps the output readable.
    EXPECT_TRUE(c.holds(hp.Terminal())) << c.sequence + 1;
    // An empty row shows that the sequence was consumed whole; a letter the parser gave up on
    // would appear as text.
    EXPECT_EQ(hp.Line(0), "") << c.sequence + 1;
  }
}

TEST(TermHpModes, SpowByItsStrapAndAnUnknownStrapChangesNothing) {
  TermHpHarness hp;
  hp.Feed("\x1b&s1B");
  EXPECT_TRUE(hp.Terminal().Spow);
  hp.Feed("\x1b&s0B");
  EXPECT_FALSE(hp.Terminal().Spow);
  // The strap is off again before these are fed, so a setting that is on afterwards can only come
  // from one of the three unknown letters.
  hp.Feed("\x1b&s1Z\x1b&s1Q\x1b&x1Z");
  const HPEmEx& t = hp.Terminal();
  EXPECT_FALSE(t.Spow || t.InhEOLWrap || t.InhHndShk || t.InhDC2 || t.SendCursorPosn);
  EXPECT_EQ(t.XmitFnctn + t.EscXfer + t.LinePage, 0);
  EXPECT_EQ(hp.Line(0), "");
}

TEST(TermHpModes, TheCapsBitOfEscAmpersandKShowsOnTheStatusLine) {
  TermHpHarness hp;
  hp.Feed("\x1b&k1P");
  EXPECT_EQ(hp.Line(26), "                                               CAPS");
  hp.Feed("\x1b&k0P");
  EXPECT_EQ(hp.Line(26), "");
}

// Return's string has up to two characters, and LF can come from auto LF or from the second
// default. Auto LF is therefore off again before the defaults are set, so that the LF seen later
// is the default's own.
TEST(TermHpModes, AutoLfAndTheKeyboardDefaultsMakeReturnsString) {
  TermHpHarness hp;
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r");
  hp.Feed("\x1b&k1A");
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r\n");
  hp.Feed("\x1b&k0A");
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r");
  // The number after "{" is the character's code: 27 makes Return send ESC, with nothing after it
  // while no second character is set.
  hp.Feed("\x1b&qAte1{27A");
  EXPECT_EQ(hp.Terminal().cfgReturnDef1, 27);
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\x1b");
  hp.Feed("\x1b&qBte1{10B");
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\x1b\n");
  hp.Feed("\x1b&qAte1{13A");
  EXPECT_EQ(hp.Terminal().cfgReturnDef1, 13);
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r\n");
  // The second character is still 10 from the B sequence above, yet no LF follows: a blank in the
  // first place overrides both.
  hp.Feed("\x1b&qAte1{32A");
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r") << "a blank first gives CR";
  // Another session's Return stays.
  TermHpHarness other;
  EXPECT_EQ(other.KeyString(kKeyReturn, true), u"\r");
}

TEST(TermHpModes, EscAmpersandQSetsOneValue) {
  // The part before "{" chooses the setting along with the letter: C is InhEOLWrap with te0 but
  // CapsLocked with te1, and D is the margin bell after 8 but LinePage after 5. Numbers that don't
  // fit are replaced, not cut to the nearest limit: 300F gives 31, 300R gives 30 and 99S gives 1.
  // The last two cases, an unknown letter and a missing te number, leave the settings as they
  // were.
  const SettingCase cases[] = {
      {"\x1b&qAte0{1A", [](const HPEmEx& t) { return t.XmitFnctn == 1; }},
      {"\x1b&qBte0{1B", [](const HPEmEx& t) { return t.Spow; }},
      {"\x1b&qCte0{1C", [](const HPEmEx& t) { return t.InhEOLWrap; }},
      {"\x1b&qCte1{1C", [](const HPEmEx& t) { return t.CapsLocked; }},
      {"\x1b&q8te0{1D", [](const HPEmEx& t) { return t.MarginBell && t.LinePage == 0; }},
      {"\x1b&q5te0{1D", [](const HPEmEx& t) { return !t.MarginBell && t.LinePage == 1; }},
      {"\x1b&qAte0{9F", [](const HPEmEx& t) { return t.FieldSep == 9; }},
      {"\x1b&qAte0{300F", [](const HPEmEx& t) { return t.FieldSep == 31; }},
      {"\x1b&qAte0{1G", [](const HPEmEx& t) { return t.InhHndShk; }},
      {"\x1b&qAte0{1H", [](const HPEmEx& t) { return t.InhDC2; }},
      {"\x1b&qAte1{1L", [](const HPEmEx& t) { return t.LocalEcho; }},
      {"\x1b&qAte0{1L", [](const HPEmEx& t) { return !t.LocalEcho; }},
      {"\x1b&qAte0{1N", [](const HPEmEx& t) { return t.EscXfer == 1; }},
      {"\x1b&qAte1{1R", [](const HPEmEx& t) { return t.ReturnIsEnter == 1; }},
      {"\x1b&qAte2{3R", [](const HPEmEx& t) { return t.BlockTerm == 3; }},
      {"\x1b&qAte2{300R", [](const HPEmEx& t) { return t.BlockTerm == 30; }},
      {"\x1b&qAte0{12S", [](const HPEmEx& t) { return t.StartCol == 12; }},
      {"\x1b&qAte0{99S", [](const HPEmEx& t) { return t.StartCol == 1; }},
      {"\x1b&qAtdde0{1T", [](const HPEmEx& t) { return t.TabIsSpaces; }},
      {"\x1b&qAte0{1Z", [](const HPEmEx& t) { return t.XmitFnctn == 0 && !t.Spow; }},
      {"\x1b&qAtc{1W", [](const HPEmEx& t) { return t.XmitFnctn == 0; }},
  };
  for (const SettingCase& c : cases) {
    TermHpHarness hp;
    hp.Feed(c.sequence);
    EXPECT_TRUE(c.holds(hp.Terminal())) << c.sequence + 1;
    EXPECT_EQ(hp.Line(0), "") << c.sequence + 1;
  }
}

// A block terminator the host sets is text in HP mode, as the one before
// it was.
TEST(TermHpModes, TheBlockTerminatorFromTheHostShows) {
  TermHpHarness hp;
  // The new terminator is in force for the very next byte of the same feed: the 3 after the
  // sequence is stored in the first cell.
  hp.Feed("\x1b&qAte2{3R\x03");
  EXPECT_EQ(hp.Terminal().Memory().Char(0, 0), u'\x03');
  hp.Feed("\x1e");
  EXPECT_EQ(hp.MemoryText(0).size(), 1u) << "the old terminator is a control again";
}

TEST(TermHpModes, TheWidthOnlyAfterF6) {
  TermHpHarness hp;
  hp.Feed("\x1b&w132X");
  EXPECT_EQ(hp.Columns(), 80);
  // The lowercase f keeps the sequence open, so 6f and 132X arrive as one; the X above had no 6f
  // before it and left 80 columns.
  hp.Feed("\x1b&w6f132X");
  EXPECT_EQ(hp.Columns(), 132);
  EXPECT_EQ(hp.Terminal().MemoryColumns(), 132);
  hp.Feed("\x1b&w6f80X");
  EXPECT_EQ(hp.Columns(), 80);
}

// The cursor's visibility and shape as the display has them.
struct ShownCursor {
  int32_t visible;
  int32_t shape;
};
// Reads the record the kernel holds, not the emulation's own state, so the tests see what reached
// the display.
ShownCursor CursorDetails(TermHpHarness& hp) {
  CursorDetailsRecord details{};
  ScreenOperations(hp.Session().Kernel(), HPEm::kScreenRows, hp.Columns()).ReadCursorDetails(details);
  return {details.visible, details.shape};
}

TEST(TermHpModes, EscStarDShowsHidesAndShapesTheCursor) {
  TermHpHarness hp;
  // Taken before any sequence, as the value that a Q without a number must leave alone.
  const int32_t shape = CursorDetails(hp).shape;
  hp.Feed("\x1b*dR");
  EXPECT_EQ(CursorDetails(hp).visible, 0);
  hp.Feed("\x1b*dE");
  EXPECT_EQ(CursorDetails(hp).visible, 0) << "E leaves the visibility";
  hp.Feed("\x1b*dQ");
  EXPECT_EQ(CursorDetails(hp).visible, 1);
  EXPECT_EQ(CursorDetails(hp).shape, shape) << "without a number the shape stays";
  hp.Feed("\x1b*d0Q");
  EXPECT_EQ(CursorDetails(hp).shape, 3);
  hp.Feed("\x1b*d1Q");
  EXPECT_EQ(CursorDetails(hp).shape, 1);
  // The shape is 1 from the step before, so reading 3 proves that 0q was carried out and not
  // skipped in favour of the closing 1R.
  hp.Feed("\x1b*d0q1R");
  EXPECT_EQ(CursorDetails(hp).visible, 0);
  EXPECT_EQ(CursorDetails(hp).shape, 3) << "each parameter in turn";
  // The cursor is hidden at this point, so Q is seen to show it even when its number is ignored.
  hp.Feed("\x1b*d5Q");
  EXPECT_EQ(CursorDetails(hp).visible, 1);
  EXPECT_EQ(CursorDetails(hp).shape, 3) << "other numbers keep the shape";
}

// The entry's keypad-transmit capabilities are the strap A sequences.
TEST(TermHpModes, TheEntrysKeypadTransmitSetsXmitFnctn) {
  TermHpHarness hp;
  hp.Feed(Tput("hp70092", "smkx"));
  EXPECT_EQ(hp.Terminal().XmitFnctn, 1);
  hp.Feed(Tput("hp70092", "rmkx"));
  EXPECT_EQ(hp.Terminal().XmitFnctn, 0);
}

// ---- resets --------------------------------------------------------------------------

TEST(TermHpResets, SoftResetSendsDc1AndEndsWhatWaits) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.LinkOver(u"telnet");
  // Takes whatever was sent up to now, so that the next read holds the reset's reply alone.
  sent.Next();
  // ESC c locks the keyboard. The literal is split because "c" is a hex digit and would otherwise
  // become part of the \x escape; the same goes for the E and 4 sequences below.
  hp.Feed("\x1b" "c\x1bY");
  hp.Terminal().ShowMessageLine(u"MEMORY FULL");
  const int32_t bells = hp.Bells();
  hp.Session().Reset(0, 0, 0);
  EXPECT_EQ(hp.Bells(), bells + 1);
  EXPECT_EQ(sent.Next(), "\x11");
  EXPECT_FALSE(hp.Terminal().MessageShown());
  EXPECT_FALSE(hp.Terminal().KeyboardLocked());
  EXPECT_EQ(hp.Terminal().DisplayFns, 0);
  EXPECT_EQ(hp.Session().CurrentSequenceTable(), kHpSet);
  // The kernel's reset ends the discarding of ESC * y.
  hp.Feed("\x1b*yA");
  hp.Session().Reset(0, 0, 0);
  hp.Feed("ab");
  EXPECT_EQ(hp.Line(0), "ab");
  // Drops the DC1 of the reset just above; otherwise it would be read together with the one from
  // ESC g.
  sent.Next();
  // ESC ^ asks for the status, which waits for the host's DC1 prompt. ESC g resets before any
  // prompt comes, so the waiting reply must be dropped, not sent late.
  hp.Feed("\x1b" "c\x1b^\x1bg");
  EXPECT_EQ(sent.Next(), "\x11") << "DC1 and not the status";
  EXPECT_FALSE(hp.Terminal().KeyboardLocked());
  EXPECT_FALSE(hp.Terminal().WaitingForHost());
  EXPECT_EQ(hp.Line(0), "ab") << "a soft reset keeps display memory";
}

// GoogleTest doesn't allow TEST and TEST_F under one suite name, so the reset test that needs a
// temporary home has a suite of its own.
class TermHpHardReset : public ql::testing::TempHomeTest {};

TEST_F(TermHpHardReset, TheLoadedSettingsComeBackAndMemoryIsClear) {
  TermHpHarness hp;
  // Spow and XmitFnctn are 0 in a new session, so finding 1 after the reset shows that the file's
  // values came back and not the built-in ones.
  Home().WriteFile("hp.qlc", "[TermHp]\r\nSpow=1\r\nInhEOLWrap=0\r\nXmitFnctn=1\r\n");
  hp.Session().Load(Home().WidePath("hp.qlc").c_str(), 0, 0);
  ASSERT_TRUE(hp.Terminal().Spow);
  // Turns each of the three loaded settings to its opposite, then sets two that the file doesn't
  // name; those must go back to off.
  hp.Feed("\x1b&s0b1c0A\x1b&x1C\x1b&k1K");
  // Leaves a left margin at column 40, a memory lock and text on two rows, so that the checks
  // below have something to find undone.
  hp.Feed("some text\r\nmore\x1b&a40C\x1b" "4\x1bl");
  ASSERT_FALSE(hp.Terminal().Spow);
  hp.Feed("\x1b" "E");
  const HPEmEx& t = hp.Terminal();
  EXPECT_TRUE(t.Spow);
  EXPECT_FALSE(t.InhEOLWrap);
  EXPECT_EQ(t.XmitFnctn, 1);
  EXPECT_FALSE(t.SendCursorPosn);
  EXPECT_FALSE(t.AutoKbdLock);
  EXPECT_FALSE(t.MemoryLocked());
  EXPECT_EQ(t.LeftMargin(), 0);
  EXPECT_EQ(hp.MemoryText(0), "");
  EXPECT_EQ(hp.MemoryText(1), "");
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
}

TEST(TermHpResets, HardResetBringsTheDisplayBackAndTheUserKeysDefaults) {
  TermHpHarness hp;
  hp.Feed("\x1b&w13F");
  ASSERT_FALSE(hp.Terminal().DisplayEnabled());
  // The text follows the reset in the same feed: it lands in row 0 and is visible only if the
  // display is already on again by then.
  hp.Feed("\x1b&k1P\x1b" "E" "back");
  EXPECT_TRUE(hp.Terminal().DisplayEnabled());
  EXPECT_EQ(hp.Line(0), "back");
  EXPECT_EQ(CursorDetails(hp).visible, 1);
  EXPECT_EQ(hp.Terminal().ShownShiftState() & HPEm::kShiftCapsLock, 0u);
  EXPECT_EQ(hp.Terminal().UserKeys(), DefaultUserKeys());
}

}  // namespace
}  // namespace ql::termhp::test
