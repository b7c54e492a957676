// Format mode and what the terminal transmits: the field marks and the
// protection they make, the cursor kept to the fields, ENTER, Select, ESC d
// and the transmit keys with their handshakes, the line, page and form
// transmissions and the terminators alone.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "termhp/hpkeys.h"
#include "termhp/hprequests.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Host bytes are fed to a fresh terminal, keys are pressed or text typed, and the screen, the
// display memory and the bytes sent are then compared. Block mode keeps typing local and makes
// ENTER wait for DC1 prompts, unless both straps are on or HostPromptEnabled is off, so the tests
// of the data alone turn that property off. Sent gives the output gathered so far, while
// HostReplies hands out only what is new since its last Next. A test has to poll before it can see
// block-mode typing or the next line of a page.
constexpr const char* kDc1 = "\x11";

// A form: protected labels, the fields "12" (columns 3-4) and "XY"
// (columns 10-11) on line 0, and a third field on line 40, below the
// screen.
constexpr const char* kForm = "N: \x1b[12\x1b]  C: \x1b[XY\x1b]\x1b&a40r0C L: \x1b[lo\x1b]\x1bH";

// A poll of the session: what is queued locally (typed in block mode)
// is taken, and a deferred step runs.
void Poll(TermHpHarness& hp) { hp.Feed(""); }
// Reads the kernel's event flag rather than the terminal's own state, so a page test sees what the
// rest of the session sees between two lines.
bool HostInputOn(TermHpHarness& hp) { return hp.Kernel().eventFlags[kEventFlagHostInput] != 0; }

TEST(TermHpFormat, TheMarksMakeFieldsInFormatMode) {
  TermHpHarness hp;
  hp.Feed(kForm);
  // The reference is taken before ESC W and read again after it, so both checks look at the same
  // memory and only the mode has changed.
  const DisplayMemory& memory = hp.Terminal().Memory();
  EXPECT_FALSE(memory.Protected(0, 3)) << "no protection before format mode";
  hp.Feed("\x1bW");
  EXPECT_EQ(hp.Terminal().Format, 1);
  // Protected from the line start, open from each field start up to its
  // end; the lines not in use protected.
  for (int32_t column = 0; column < 16; ++column)
    EXPECT_EQ(memory.Protected(0, column), !(column >= 3 && column <= 4) && !(column >= 10 && column <= 11))
        << "column " << column;
  EXPECT_TRUE(memory.Protected(41, 0));
  EXPECT_TRUE(memory.Protected(0, 79));
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 3)) << "home into the first field";
  EXPECT_EQ(hp.Line(0), "N: 12  C: XY") << "the marks show nothing";
}

TEST(TermHpFormat, AMarkFillsTheCellsBeforeIt) {
  TermHpHarness hp;
  // The text ends at column 1 and the mark goes in at column 6, so columns 2 to 5 have to become
  // real blanks. MemoryText shows them, where Line drops trailing blanks.
  hp.Feed("AB\x1b&a6C\x1b[");
  EXPECT_EQ(hp.MemoryText(0), "AB    ") << "blanks back to the last text";
  EXPECT_TRUE(hp.Terminal().Memory().Flags(0, 6) & kFlagFieldStart);
  hp.Feed("\x1b]");
  // The end mark at the same cell replaces the start mark: of the two bits only the end one is
  // left.
  EXPECT_EQ(hp.Terminal().Memory().Flags(0, 6) & (kFlagFieldStart | kFlagFieldEnd), kFlagFieldEnd);
}

TEST(TermHpFormat, FormatModeOnPutsTheMarginsAtTheEdges) {
  TermHpHarness hp;
  // The margins are first set to columns 5 and 60, so that 0 and 79 can only come from ESC W. The
  // literals are split because a digit right after \x1b would be read as part of the hex escape.
  hp.Feed("\x1b&a5C\x1b" "4\x1b&a60C\x1b" "5\x1bW");
  EXPECT_EQ(hp.Terminal().LeftMargin(), 0);
  EXPECT_EQ(hp.Terminal().RightMargin(), 79);
  hp.Feed("\x1bX");
  EXPECT_EQ(hp.Terminal().Format, 0);
}

// In block mode what is typed stays on the screen.
TEST(TermHpFormat, TypingKeepsToTheFields) {
  TermHpHarness hp;
  hp.Feed(kForm);
  // ESC & k1B turns block mode on, which keeps the typed characters from going to the host.
  hp.Feed("\x1bW\x1b&k1B");
  // The two characters fill columns 3 and 4, the whole first field. The cursor then skips the
  // protected label in columns 5 to 9 and lands on column 10.
  hp.Type(u"ab");
  Poll(hp);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 10)) << "past the field's end into the next field";
  hp.Type(u"c");
  Poll(hp);
  EXPECT_EQ(hp.Line(0), "N: ab  C: cY");
  // A protected cell typed onto: the next field first.
  hp.Feed("\x1b&a0C");
  hp.Type(u"d");
  Poll(hp);
  // Column 0 is protected, so the d goes to column 3, the next open cell, and replaces the a typed
  // there before.
  EXPECT_EQ(hp.Line(0), "N: db  C: cY");
  EXPECT_EQ(hp.Sent(), "");
}

TEST(TermHpFormat, TabAndBackTabGoFromFieldToField) {
  TermHpHarness hp;
  hp.Feed(kForm);
  hp.Feed("\x1bW\x1b&k1B");
  hp.PressKey(kKeyTab);
  Poll(hp);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 10));
  hp.PressKey(kKeyTab);
  Poll(hp);
  EXPECT_EQ(hp.Terminal().CursorLine(), 40) << "the third field, below the screen";
  EXPECT_EQ(hp.Terminal().TopLine(), 40 - 23);
  EXPECT_EQ(hp.Terminal().CursorColumn(), 4);
  hp.PressKey(kKeyTab);
  Poll(hp);
  EXPECT_EQ(hp.Terminal().TopLine(), 0) << "from the last field to the first, at the top";
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 3));
  // Back Tab: to the start of the field the cursor is in, then to the one
  // before.
  hp.Feed("\x1b&a11C");
  // Column 11 is inside the second field, so the first press only goes back to its start at column
  // 10. The second press reaches column 3, and the third has nowhere to go: back tab does not wrap
  // as Tab does.
  hp.PressKey(kKeyShiftTab);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 10));
  hp.PressKey(kKeyShiftTab);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 3));
  hp.PressKey(kKeyShiftTab);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 3)) << "no field before the first";
}

TEST(TermHpFormat, ClearingKeepsTheProtectedText) {
  TermHpHarness hp;
  hp.Feed(kForm);
  hp.Feed("\x1bW\x1bJ");
  EXPECT_EQ(hp.Line(0), "N:     C:") << "ESC J: every field from the cursor on";
  // Both fields are filled again before ESC K, so that XY surviving shows the clearing stopped at
  // the end of the first field.
  hp.Feed("\x1bH" "12\x1b&a10C" "XY\x1bH\x1bK");
  EXPECT_EQ(hp.Line(0), "N:     C: XY") << "ESC K: the field at the cursor";
}

TEST(TermHpFormat, NoSecurityEnhancementInFormatMode) {
  TermHpHarness hp;
  hp.Feed(kForm);
  hp.Feed("\x1bW");
  const int32_t bells = hp.Bells();
  // ESC W left the cursor in the first field at column 3, so this is the cell the refused
  // enhancement would have changed.
  const uint32_t flags = hp.Terminal().Memory().Flags(0, 3);
  hp.Feed("\x1b&dS");
  EXPECT_EQ(hp.Bells(), bells + 1);
  EXPECT_EQ(hp.Terminal().Memory().Flags(0, 3), flags);
}

TEST(TermHpFormat, InsertingStaysInsideTheField) {
  TermHpHarness hp;
  // The field holds columns 3 to 7 and "tail" starts at column 8. Inserting x at column 4 moves B,
  // C and D one to the right and pushes E out, while the text after the field stays where it is.
  hp.Feed("N: \x1b[ABCDE\x1b]tail\x1bW\x1b&a4C\x1bQx");
  EXPECT_EQ(hp.Line(0), "N: AxBCDtail") << "the field's last character drops off";
}

// ---- ENTER and its handshakes ------------------------------------------------------------

TEST(TermHpTransmit, BlockLineModeWaitsForTheHandshake) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.Feed("HELLO\x1b&k1B");
  // ENTER sends nothing by itself. The first DC1 gets DC2 and CR, the second gets the data, and
  // the keyboard stays locked in between.
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(sent.Next(), "");
  EXPECT_NE(hp.Line(26).find("KB Lockd"), std::string::npos);
  hp.Feed(kDc1);
  EXPECT_EQ(sent.Next(), "\x12\r") << "DC2 opens the transfer";
  // The host puts the cursor where the line starts, then prompts.
  hp.Feed("\r");
  hp.Feed(kDc1);
  EXPECT_EQ(sent.Next(), "HELLO\r");
  EXPECT_EQ(hp.Line(26).find("KB Lockd"), std::string::npos);
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
}

TEST(TermHpTransmit, CharacterModeSendsAtOnce) {
  TermHpHarness hp;
  hp.Feed("HELLO");
  hp.PressKey(kKeyLeftEnter);
  // The cursor stood at column 5 after HELLO, yet the whole line goes without the host sending a
  // CR first, as it does in the block mode handshake.
  EXPECT_EQ(hp.Sent(), "HELLO\r") << "from the left margin";
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 0));
}

TEST(TermHpTransmit, WithBothStrapsOnEnterSendsAtOnce) {
  TermHpHarness hp;
  // ESC & s1g1H sets the two straps. With them on, block mode skips both the DC2 step and the wait
  // for DC1.
  hp.Feed("HELLO\x1b&s1g1H\x1b&k1B");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(hp.Sent(), "HELLO\r") << "from column 0";
}

TEST(TermHpTransmit, EnhancementsGoAsTheirEscapes) {
  TermHpHarness hp;
  hp.Feed("A\x1b&dBB");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(hp.Sent(), "A\x1b&dBB\r");
}

TEST(TermHpTransmit, LineDrawingSecurityAndFieldMarksGoAsTheirEscapes) {
  TermHpHarness hp;
  // The set designation ESC ) B is not in what the host wrote: the terminal adds it before SO when
  // it sends the line back.
  hp.Feed("a\x0eq\x0f\x1b&dsAb\x1b&d@\x1b[c\x1b]d");
  hp.PressKey(kKeyLeftEnter);
    // The enhancement's escape before the line drawing's.
  EXPECT_EQ(hp.Sent(), "a\x1b)B\x0eq\x1b&dsA\x0f" "b\x1b&d@\x1b[c\x1b]d\r");
}

TEST(TermHpTransmit, BelowTheLastLineOnlyATerminatorGoes) {
  struct Case {
    const char* modes;
    const char* terminator;
  };
  const Case cases[] = {
      {"", "\x1e\r"},
      {"\x1b&k1A", "\x1e\r\n"},
      {"\x1b&s1D\x1b&k1B", "\r\n\x1e"},
  };
  for (const Case& c : cases) {
    TermHpHarness hp;
    hp.SetFlagProperty(u"HostPromptEnabled", false);
    hp.Feed(std::string("AB") + c.modes + "\x1b" "B\x1b" "B");
    hp.PressKey(kKeyLeftEnter);
    EXPECT_EQ(hp.Sent(), c.terminator) << c.modes;
  }
}

TEST(TermHpTransmit, AutoLfSendsLfAndMovesDown) {
  TermHpHarness hp;
  hp.Feed("one\r\ntwo\x1b&a0Y\x1b&k1A");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(hp.Sent(), "one\r\n");
  EXPECT_EQ(hp.Cursor(), std::make_pair(1, 0));
}

TEST(TermHpTransmit, ABlockTerminatorOnTheLineCutsItShort) {
  TermHpHarness hp;
  // The block terminator is kept in the line as a character at column 2. The transmission sends it
  // and stops, so "cd" stays behind and the cursor rests at column 3 instead of returning to
  // column 0.
  hp.Feed("ab\x1e" "cd\x1b&a0C");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(hp.Sent(), "ab\x1e\r");
  EXPECT_EQ(hp.Cursor(), std::make_pair(0, 3)) << "where it stopped";
}

TEST(TermHpTransmit, LineModifySendsFromTheFirstTypedColumn) {
  TermHpHarness hp;
  HostReplies sent(hp);
  // Typed in character mode and echoed by the host: the keyboard's first
  // column of the line is kept.
  hp.Feed("prompt> ");
  // The prompt takes columns 0 to 7, so the first key is typed at column 8, and that is where the
  // later transmission starts.
  hp.Type(u"ls");
  hp.Feed("ls");
  // Takes the two characters sent as they were typed, so that the next check sees the Line Modify
  // transmission alone.
  EXPECT_EQ(sent.Next(), "ls");
  hp.Terminal().SwitchMode(HPEm::Mode::kLineModify, true);
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(sent.Next(), "ls\r") << "Return sends the line in Line Modify";
  EXPECT_EQ(hp.Terminal().LineModify, 0) << "Line Modify ends with the transmission";
}

TEST(TermHpTransmit, LineModifyWithoutATypedColumnUsesTheStartColumn) {
  TermHpHarness hp;
  // The text comes from the host alone, so no typed column is on record. Counting from 0, column 1
  // is the blank after the dollar sign, which is why the line sent begins with a space.
  hp.Feed("$ ls");
  hp.Terminal().SwitchMode(HPEm::Mode::kLineModify, true);
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Sent(), " ls\r") << "StartCol 1 is the second column";
}

// ---- the page and the form ---------------------------------------------------------------

TEST(TermHpTransmit, APageGoesALinePerPollWithHostInputPaused) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  // ESC & s1D together with block mode selects the page transmission, and ESC H makes it begin at
  // L1. ENTER sends that line at once, and the polls bring the others.
  hp.Feed("L1\r\nL2\r\nL3\x1bH\x1b&s1D\x1b&k1B");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(sent.Next(), "L1\r\n");
  EXPECT_FALSE(HostInputOn(hp));
  EXPECT_TRUE(hp.Terminal().TransferRunning());
  Poll(hp);
  EXPECT_EQ(sent.Next(), "L2\r\n");
  EXPECT_FALSE(HostInputOn(hp));
  Poll(hp);
  EXPECT_EQ(sent.Next(), "L3\r\n\x1e") << "the block terminator after the last line";
  EXPECT_TRUE(HostInputOn(hp));
  EXPECT_FALSE(hp.Terminal().TransferRunning());
  Poll(hp);
  EXPECT_EQ(sent.Next(), "");
}

TEST(TermHpTransmit, ASoftResetCancelsThePage) {
  TermHpHarness hp;
  HostReplies sent(hp);
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.Feed("L1\r\nL2\r\nL3\x1bH\x1b&s1D\x1b&k1B");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(sent.Next(), "L1\r\n");
  hp.PressKey(kKeySoftReset);
  EXPECT_TRUE(HostInputOn(hp));
  // Discards whatever the reset itself may have sent, so the check after the poll can only see a
  // page line.
  sent.Next();
  Poll(hp);
  EXPECT_EQ(sent.Next(), "") << "no line after the reset";
}

TEST(TermHpTransmit, TheFieldsOfAFormInBlockPageMode) {
  for (const bool noTerminator : {false, true}) {
    TermHpHarness hp;
    hp.SetFlagProperty(u"HostPromptEnabled", false);
    hp.SetFlagProperty(u"NoTermOnSendPageFormat", noTerminator);
    hp.Feed("N: \x1b[12\x1b]  C: \x1b[XY\x1b]\x1bW\x1b&s1D\x1b&k1B");
    hp.PressKey(kKeyLeftEnter);
    // The labels are protected and do not go. A US separates the two fields, and the property
    // drops only the RS at the end.
    EXPECT_EQ(hp.Sent(), noTerminator ? "12\x1fXY" : "12\x1fXY\x1e");
  }
}

TEST(TermHpTransmit, AFormWithoutAFieldSendsTheTerminator) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.Feed("no fields\x1bW\x1b&s1D\x1b&k1B");
  hp.PressKey(kKeyLeftEnter);
  EXPECT_EQ(hp.Sent(), "\x1e");
}

TEST(TermHpTransmit, AFieldLineInBlockLineMode) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.Feed(kForm);
  hp.Feed("\x1bW\x1b&k1B");
  hp.PressKey(kKeyLeftEnter);
  // Without the page strap one field goes, ended by CR instead of the US and RS of a form.
  EXPECT_EQ(hp.Sent(), "12\r") << "the field at the cursor, up to the protected cell";
}

// ---- the host's ESC d, Select and the transmit keys --------------------------------------

TEST(TermHpTransmit, TheHostsBlockRequestWaitsForItsPrompt) {
  for (const char* modes : {"", "\x1b&s1D\x1b&k1B"}) {
    TermHpHarness hp;
    HostReplies sent(hp);
    hp.Feed(std::string("line\x1bH") + modes + "\x1b" "d");
    EXPECT_EQ(sent.Next(), "") << "a report's handshake: the prompt alone";
    EXPECT_EQ(hp.Terminal().HandshakeState(), kPromptHandshake);
    hp.Feed(kDc1);
    // An empty modes string makes *modes its closing zero, so the first case expects the single
    // line of character mode and the second the page with its terminator. One DC1 is enough for
    // both, with no DC2 first.
    EXPECT_EQ(sent.Next(), *modes ? "line\r\n\x1e" : "line\r");
  }
}

TEST(TermHpTransmit, ReturnIsEnterSendsTheLine) {
  TermHpHarness hp;
  hp.SetIntProperty(u"ReturnIsEnter", 1);
  hp.Feed("text");
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Sent(), "text\r");
}

TEST(TermHpTransmit, SelectSendsThePositionAndEscAmpersandP) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  // ESC & x1C turns on sending the cursor position. The report puts the column before the row,
  // three digits each, so row 3 and column 7 give 007c003R.
  hp.Feed("\x1b&x1C\x1b&a3r7C");
  hp.PressKey(kKeySelect);
  EXPECT_EQ(hp.Sent(), "\x1b&a007c003R\x1b&P\r");
}

TEST(TermHpTransmit, SendCursorPositionBeforeTheLine) {
  TermHpHarness hp;
  hp.Feed("\x1b&x1C" "abc");
  hp.PressKey(kKeyLeftEnter);
  // The position is the one at the key press, column 3 after "abc", although the line itself is
  // then sent from column 0.
  EXPECT_EQ(hp.Sent(), "\x1b&a003c000R" "abc\r");
}

TEST(TermHpTransmit, ATransmitKeySendsItsStringInTheHostsCodePage) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"HostPromptEnabled", false);
  hp.SetTextProperty(u"FnAttr0", u"Transmit");
  hp.SetTextProperty(u"FnString0", u"\u00e9\u20ac");
  hp.PressKey(kKeyUser);
  hp.PressKey(kKeyF1);
  // The first character has the byte E9 in the host's code page. The euro sign has none there and
  // becomes a question mark.
  EXPECT_EQ(hp.Sent(), "\xe9?\r");
  // In block page mode the block terminator ends it, whatever the link.
  hp.Feed("\x1b&s1D\x1b&k1B");
  hp.PressKey(kKeyF1);
  // Sent still holds the first transmission. The second one ends in RS where the first had CR.
  EXPECT_EQ(hp.Sent(), "\xe9?\r\xe9?\x1e");
}

}  // namespace
}  // namespace ql::termhp::test
