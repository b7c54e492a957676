// The label rows: the system menus and their marks, the user keys'
// labels, the label keys, the cursor's position indicator, and what f1-f8
// do with the menus and with the user keys of each type.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "termhp/hpkeys.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Presses the label keys and softkeys, or feeds the host's sequences, and reads label rows 24 and
// 25, the line below them and the terminal's settings. The flags of kLabel tell a field's columns
// from the gaps between fields. A menu, mark or mode stays from one step to the next, so each
// press depends on those before it. Sent and Bells add up over a test: an unchanged value means
// that the step sent or rang nothing.
constexpr CellAttr kLabel{kCellReverse | kCellDim, 0, 15};

TEST(TermHpLabels, TheModesMenuAfterTheWidthIsSetWithItsMarks) {
  TermHpHarness hp;
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kModesMenu);
  EXPECT_EQ(hp.Line(24), "  LINE    MODIFY   BLOCK    REMOTE    1    1  SMOOTH   MEMORY  DISPLAY    AUTO");
  EXPECT_EQ(hp.Line(25), " MODIFY    ALL      MODE     MODE *           SCROLL    LOCK   FUNCTNS     LF");
  EXPECT_EQ(hp.Attr(24, 0).flags, kLabel.flags);
  EXPECT_EQ(hp.Attr(24, 8).flags, 0u) << "between the fields";
  // The fourth field covers columns 27 to 34, and the mark stands in its last column.
  EXPECT_EQ(hp.Attr(25, 34).flags, kLabel.flags) << "the mark in the field";
  // The host's switches move the marks.
  hp.Feed("\x1b&k1A\x1b&k0R");
  EXPECT_EQ(hp.Char(25, 79), u'*');
  EXPECT_EQ(hp.Char(25, 34), u' ');
}

TEST(TermHpLabels, SystemThenF1ThenF3TogglesToDisplay) {
  TermHpHarness hp;
  hp.PressKey(kKeySystem);
  EXPECT_EQ(hp.Line(24), " device  margins/  modes              1    1");
  EXPECT_EQ(hp.Line(25), "control  tabs/col");
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kDeviceControlMenu);
  EXPECT_EQ(hp.Line(25), " modes   EXT DEV  DISPLAY    PAGE              LINE     ALL      PAGE     LINE");
  // Softkeys are counted from kKeyF1, so + 2 is f3, whose mark stands at column 25.
  hp.PressKey(kKeyF1 + 2);
  EXPECT_EQ(hp.Terminal().ToDisplay(), 1);
  EXPECT_EQ(hp.Char(25, 25), u'*');
  hp.PressKey(kKeyF1 + 2);
  EXPECT_EQ(hp.Terminal().ToDisplay(), 0);
  EXPECT_EQ(hp.Char(25, 25), u' ');
  EXPECT_EQ(hp.Sent(), "");
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kDeviceModesMenu);
}

TEST(TermHpLabels, TheModesItemsSwitchTheirModes) {
  TermHpHarness hp;
  hp.PressKey(kKeyF8);
  EXPECT_EQ(hp.Terminal().AutoLF, 1);
  EXPECT_EQ(hp.KeyString(kKeyReturn, true), u"\r\n");
  EXPECT_EQ(hp.Char(25, 79), u'*');
  // With the cursor on row 3, f6 locks the three rows above it, 0 to 2.
  hp.Feed("\x1b&a3Y");
  hp.PressKey(kKeyF1 + 5);
  EXPECT_TRUE(hp.Terminal().MemoryLocked());
  EXPECT_EQ(hp.Terminal().LockedRows(), 3);
  // With this strap on, f6 sends ESC m and leaves the lock to the host, so the rows stay locked.
  hp.Feed("\x1b&s1A");
  hp.PressKey(kKeyF1 + 5);
  EXPECT_EQ(hp.Sent(), "\x1bm") << "the strap asks the host";
  EXPECT_TRUE(hp.Terminal().MemoryLocked());
  hp.PressKey(kKeyF1 + 3);
  EXPECT_EQ(hp.Terminal().Remote, 0);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagHostInput], 0);
  hp.PressKey(kKeyF1 + 3);
  EXPECT_EQ(hp.Kernel().eventFlags[kEventFlagHostInput], 1) << "REMOTE MODE back on from the keyboard";
}

TEST(TermHpLabels, MarginsAndTabsAtTheCursor) {
  TermHpHarness hp;
  hp.PressKey(kKeySystem);
  hp.PressKey(kKeyF1 + 1);
  hp.Feed("\x1b&a20C");
  hp.PressKey(kKeyF1 + 1);  // SET TAB
  // Going back to column 0 and tabbing shows that the stop was set at the cursor's column, 20.
  hp.Feed("\x1b&a0C\t");
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 20));
  hp.PressKey(kKeyF1 + 4);  // LEFT MARGIN
  EXPECT_EQ(hp.Terminal().LeftMargin(), 20);
  // The cursor's column counts from 0 and StartCol from 1, so column 5 gives 6.
  hp.Feed("\x1b&a5C");
  hp.PressKey(kKeyF1);  // START COLUMN
  EXPECT_EQ(hp.Terminal().StartCol, 6);
}

TEST(TermHpLabels, MenuSystemAndUserChooseTheRows) {
  TermHpHarness hp;
  // From the modes menu the first press clears the rows, and the second brings the user keys'
  // labels, not the menu that was there.
  hp.PressKey(kKeyMenu);
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsOff);
  EXPECT_EQ(hp.Line(24), "");
  EXPECT_EQ(hp.Line(26), "");
  hp.PressKey(kKeyMenu);
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsUser);
  EXPECT_EQ(hp.Line(24), "   f1       f2       f3       f4      1    1    f5       f6       f7       f8");
  EXPECT_EQ(hp.Line(25), "");
  EXPECT_EQ(hp.Attr(25, 0).flags, kLabel.flags) << "blank fields in the label attribute";
  hp.PressKey(kKeySystem);
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kSystemMenu);
  hp.PressKey(kKeyUser);
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsUser);
}

TEST(TermHpLabels, The132ColumnFieldsAndTheIndicator) {
  TermHpHarness hp;
  hp.Feed("\x1b&w6f132X");
  hp.PressKey(kKeyUser);
  // The default label has three spaces before f1. Two more columns put it at 5, and f2, in the
  // field that starts at 16, at 21.
  EXPECT_EQ(hp.Line(24).substr(0, 24), "     f1              f2 ") << "two columns into each field";
  EXPECT_EQ(hp.Attr(24, 11).flags, kLabel.flags);
  EXPECT_EQ(hp.Attr(24, 12).flags, 0u);
  EXPECT_EQ(hp.Attr(24, 16).flags, kLabel.flags);
  // The indicator counts from 1, so row 40 and column 100 show as 41 and 101.
  hp.Feed("\x1b&a40r100C");
  EXPECT_EQ(hp.Line(24).substr(63, 7), " 41 101");
}

TEST(TermHpLabels, TheIndicatorFollowsTheCursor) {
  TermHpHarness hp;
  hp.Feed("\x1b&a5y10C");
  EXPECT_EQ(hp.Line(24).substr(36, 8), "  6   11");
  hp.PressKey(kKeyDown);
  EXPECT_EQ(hp.Line(24).substr(36, 8), "  7   11");
}

// ---- ESC & j -------------------------------------------------------------------------------

TEST(TermHpLabelControl, TheHostChoosesWhatTheRowsShow) {
  TermHpHarness hp;
  hp.Feed("\x1b&j@");
  EXPECT_EQ(hp.Line(24), "");
  EXPECT_EQ(hp.Line(26), "");
  hp.Feed("\x1b&jB");
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsUser);
  EXPECT_EQ(hp.Line(24).substr(0, 5), "   f1");
  hp.PressKey(kKeySystem);
  // The system menu is up at this point, so A has to choose the modes menu itself and not just
  // show the last menu.
  hp.Feed("\x1b&jA");
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kModesMenu);
  EXPECT_EQ(hp.Line(24).substr(0, 6), "  LINE");
}

TEST(TermHpLabelControl, AHostMessageHoldsTheRowsAndTheSoftkeys) {
  TermHpHarness hp;
  // 10L takes exactly the ten digits for the message; "after" goes to the display.
  hp.Feed("\x1b&j4D\x1b&j10L0123456789after");
  EXPECT_EQ(hp.Line(24), "0123456789");
  EXPECT_EQ(hp.Line(25), "");
  EXPECT_EQ(hp.Line(0), "after");
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Terminal().LineModify, 0) << "the softkeys do nothing";
  // Auto LF changes at once, as the LF after Return's CR shows below, but its mark is drawn only
  // when ESC & j C takes the message away.
  hp.Feed("\x1b&k1A");
  EXPECT_EQ(hp.Line(25), "") << "no mark drawn over the message";
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Sent(), "\r\n") << "Return clears only a message that lets it (4D: not); Auto LF is on";
  EXPECT_TRUE(hp.Terminal().HostMessageShown());
  hp.Feed("\x1b&jC");
  EXPECT_EQ(hp.Line(24).substr(0, 6), "  LINE");
  EXPECT_EQ(hp.Char(25, 79), u'*');
}

TEST(TermHpLabelControl, TheMessagesOptionsAndItsLines) {
  TermHpHarness hp;
  // The count of 7 includes the LF and the CR. LF moves down and keeps the column, so cd lands at
  // columns 2 and 3; CR goes back to column 0 for the e, which gives "e cd".
  hp.Feed("\x1b&j1D\x1b&j7Lab\ncd\re");
  EXPECT_EQ(hp.Line(24), "ab");
  EXPECT_EQ(hp.Line(25), "e cd");
  EXPECT_EQ(hp.Bells(), 1) << "bit 0: the bell at the end";
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Sent(), "") << "Return cleared it";
  EXPECT_FALSE(hp.Terminal().HostMessageShown());
  EXPECT_EQ(hp.Line(24).substr(0, 6), "  LINE");

  // D's value is a set of bits for the message's end, and the value as a whole decides about
  // Return: 1 lets it clear the message, 2 and 4 do not.
  hp.Feed("\x1b&j2D\x1b&j0Lz");
  EXPECT_EQ(hp.Line(24), "z") << "a count of 0 takes one character";
  EXPECT_EQ(hp.Sent(), "\r") << "bit 1: CR to the host at the end";
  hp.PressKey(kKeyReturn);
  EXPECT_TRUE(hp.Terminal().HostMessageShown()) << "above 1: Return does not clear";
}

TEST(TermHpLabelControl, LockedLabelKeysRing) {
  TermHpHarness hp;
  hp.Feed("\x1b&jS");
  // Each of the three locked keys rings once and changes nothing. After ESC & j R the count stays
  // at 3 while the user key works again.
  for (int32_t key : {kKeyMenu, kKeySystem, kKeyUser}) hp.PressKey(key);
  EXPECT_EQ(hp.Bells(), 3);
  EXPECT_EQ(hp.Terminal().CurrentMenu(), HPEm::kModesMenu);
  hp.Feed("\x1b&jR");
  hp.PressKey(kKeyUser);
  EXPECT_EQ(hp.Bells(), 3);
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsUser);
}

// ---- the user keys by type -------------------------------------------------------------

TEST(TermHpUserKeys, NormalLocalAndTransmitKeys) {
  TermHpHarness hp;
  hp.LinkOver(u"telnet");
  hp.PressKey(kKeyUser);
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Sent(), "\x1bp") << "a normal key sends its string";

  // The property's number counts from 0, so FnAttr1 belongs to f2, pressed below as kKeyF1 + 1.
  hp.SetTextProperty(u"FnAttr1", u"Transmit");
  hp.PressKey(kKeyF1 + 1);
  EXPECT_EQ(hp.Sent(), "\x1bp") << "a transmit key waits for the host's prompt";
  EXPECT_TRUE(hp.Terminal().WaitingForHost());
  // DC1 is the prompt the key waits for; its string then goes out with a CR, which the normal key
  // did not add.
  hp.Feed("\x11");
  EXPECT_EQ(hp.Sent(), "\x1bp\x1bq\r");

  // A local key's text is the terminal's own input: here it locks the
  // keyboard, and nothing reaches the host.
  hp.SetTextProperty(u"FnAttr2", u"Local");
  // The doubled backslash puts the characters \x1b into the property's text, and the terminal
  // reads them as ESC, so f3 holds ESC c.
  hp.SetTextProperty(u"FnString2", u"\\x1b" u"c");
  hp.PressKey(kKeyF1 + 2);
  hp.Feed("");
  EXPECT_TRUE(hp.Terminal().KeyboardLocked());
  EXPECT_EQ(hp.Sent(), "\x1bp\x1bq\r");
}

TEST(TermHpUserKeys, ATransmitKeyInBlockPageModeEndsWithTheBlockTerminator) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"DisableBlockMode", false);
  // With the prompt off the key sends at once, without waiting for a DC1.
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.SetTextProperty(u"FnAttr0", u"Transmit");
  hp.SetTextProperty(u"FnString0", u"\u00e9\u20ac");
  hp.Feed("\x1b&k1B\x1b&s1D\x1b&x1C\x1b&a2y3C");
  hp.PressKey(kKeyUser);
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Sent(), "\x1b&a003c002R\xe9?\x1e") << "the cursor first, a character beyond the code page as ?";
  // Remote mode off: pressing the same key again must add nothing to what was sent.
  hp.Feed("\x1b&k0R");
  hp.PressKey(kKeyF1);
  EXPECT_EQ(hp.Sent(), "\x1b&a003c002R\xe9?\x1e") << "not in local mode";
}

}  // namespace
}  // namespace ql::termhp::test
