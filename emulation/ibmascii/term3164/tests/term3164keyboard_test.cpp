// The keyboard: what a key does in Character, Block and Echo mode, the
// local functions (INSERT, DRAW, Hold, LOCAL, Alt Cursor, Superscript,
// Reset), the strings the settings give the keys, and the key tables.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "term3164harness.h"

namespace ql::term3164 {
namespace test {
namespace {

using Properties = TTerm3164Properties;

// Runs what a key queued for local execution: the parser takes it at the
// session's next poll.
void Poll(Term3164Harness& t) { t.Feed(""); }

// The mode is set with a non-fatal EXPECT, so a refused value is reported and the test runs on in
// the mode it had. The same harness comes back, which lets a caller chain Feed onto the call.
Term3164Harness& InMode(Term3164Harness& t, int32_t mode) {
  EXPECT_EQ(t.SetInteger(u"OperatingMode", mode), 0);
  return t;
}

TEST(Term3164Keys, TablesHoldEveryKeyOnce) {
  // Both tables end in a closing entry, so their size is one above kKeyCount and the last real key
  // is at kKeyCount - 1. The closing mark differs: id -1 in the names and descriptions, pcKey 0 in
  // the map. A key added to one table and not the other breaks these counts.
  EXPECT_EQ(KeyNames().size(), kKeyCount + 1);
  EXPECT_EQ(KeyNames().back().id, -1);
  EXPECT_EQ(KeyMap().size(), kKeyCount + 1);
  EXPECT_EQ(KeyMap().back().pcKey, 0);
  EXPECT_EQ(KeyDescriptions().back().id, -1);
  EXPECT_EQ(std::u16string(KeyNames().front().name), u"Alt Cursor");
  EXPECT_EQ(std::u16string(KeyNames()[kKeyCount - 1].name), u"Window UP");
  EXPECT_EQ(BaseKeyStrings().size(), 92u);
  EXPECT_EQ(LineDrawDigitKeyStrings().size(), 24u);
  EXPECT_EQ(LineDrawKeyStrings().size(), 24u);
}

TEST(Term3164Keys, PcKeysReachTheirEmulationKeys) {
  struct Case {
    // The low byte is the Windows virtual key code. In these cases Shift adds 0x100, Ctrl adds
    // 0x200 and the navigation keys carry 0x4000, so Ctrl PgDn is 0x4000 + 0x200 + 0x22 = 0x4222.
    uint16_t pcKey;
    // A string whose next character is a hex digit is split after the ESC: "\x1ba" would be read
    // as one escape with the value 0x1BA, while "\x1b" "a" gives the two bytes.
    const char* sent;
  };
  // Echo mode sends each key's string.
  const Case cases[] = {
      {0x70, "\x1b" "a\r"},        // F1
      {0x17B, "\x1b!l\r"},         // Shift F12 = F24
      {0x4026, "\x1b" "A"},        // Up
      {0x4024, "\x1bH"},           // Home
      {0x4023, "\x1b" "2"},        // End = Backtab
      {0x4021, "\x1bL\r"},         // PgUp = Clear
      {0x4222, "\x1bJ"},           // Ctrl PgDn = Erase EOP
      {0x4226, "\x1b A"},          // Ctrl Up = Window UP
      {0x08, "\b"},
      {0x6D, "\x1b!8\r"},          // pad - = Send Line
  };
  for (const Case& c : cases) {
    // A new session for each key keeps Sent() down to that key's bytes, because the kernel's
    // record of sent data grows until it is cleared.
    Term3164Harness t;
    t.PressPcKey(c.pcKey);
    EXPECT_EQ(t.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

// The setting of one session is changed before the other presses its key. If the turnaround were
// written into a table that sessions share, the first result would end in 0x04 instead of CR.
TEST(Term3164Keys, EachSessionHasItsOwnTurnaround) {
  Term3164Harness cr;
  Term3164Harness eot;
  ASSERT_EQ(eot.SetInteger(u"TurnaroundCh", 1), 0);
  cr.PressKey(kKeyF1);
  eot.PressKey(kKeyF1);
  EXPECT_EQ(cr.Sent(), "\x1b" "a\r");
  EXPECT_EQ(eot.Sent(), "\x1b" "a\x04");
}

// Up Arrow from row 5: Block moves the cursor only, Character moves it and
// sends, Echo only sends.
TEST(Term3164Keys, UpArrowByMode) {
  struct Case {
    int32_t mode;
    // The expected row counts from 0, as At does. 4 means that the key was executed locally, 5
    // that the move was left to the host.
    int32_t row;
    const char* sent;
  };
  const Case cases[] = {{Properties::kCharacterMode, 4, "\x1b" "A"},
                        {Properties::kBlockMode, 4, ""},
                        {Properties::kEchoMode, 5, "\x1b" "A"}};
  for (const Case& c : cases) {
    Term3164Harness t;
    InMode(t, c.mode).Feed(At(5, 3));
    t.PressKey(26);
    Poll(t);
    EXPECT_EQ(t.Sent(), c.sent) << c.mode;
    EXPECT_EQ(t.Terminal().Cursor().row, c.row) << c.mode;
    // Local execution has to hand the parser back, otherwise host data that follows would be taken
    // as the operator's.
    EXPECT_FALSE(t.Terminal().OperatorContext()) << c.mode;
  }
}

TEST(Term3164Keys, FunctionKeyLocalBitByMode) {
  for (int32_t mode : {Properties::kCharacterMode, Properties::kBlockMode, Properties::kEchoMode}) {
    Term3164Harness t;
    InMode(t, mode);
    // Function key ids run on from kKeyF1, so + 4 is F5, while FunctionKeyLocal takes the key's
    // own number, 5.
    t.PressKey(kKeyF1 + 4);
    EXPECT_EQ(t.Sent(), "\x1b" "e\r") << mode;
    // ESC ! = % ! text ESC =: F5 runs "Z" here.
    t.Feed("\x1b!=%!Z\x1b=" + At(0, 0));
    EXPECT_TRUE(t.Terminal().FunctionKeyLocal(5));
    // Sent data accumulates, so the string of the first press must go before the empty result
    // below can prove anything.
    t.Kernel().sent.clear();
    t.PressKey(kKeyF1 + 4);
    Poll(t);
    EXPECT_EQ(t.Sent(), "") << mode;
    // The local bit stops the sending in all three modes, but Echo mode does not execute the
    // string either, so its Z appears nowhere. In the other two it lands at the cursor that At(0,
    // 0) put home.
    EXPECT_EQ(t.PageRow(0), mode == Properties::kEchoMode ? "" : "Z") << mode;
    // ESC t E: the default string and the host again.
    t.Feed("\x1btE");
    EXPECT_FALSE(t.Terminal().FunctionKeyLocal(5));
    t.PressKey(kKeyF1 + 4);
    EXPECT_EQ(t.Sent(), "\x1b" "e\r") << mode;
  }
}

TEST(Term3164Keys, SendByFormatInBlockMode) {
  Term3164Harness text;
  InMode(text, Properties::kBlockMode).Feed("hi");
  text.PressKey(kKeySend);
  Poll(text);
  // The 24 rows are parted by 23 RS characters and closed by the turnaround CR. Unwritten cells
  // send nothing, so the 23 empty rows add only their separators.
  EXPECT_EQ(text.Sent(), std::string("hi") + std::string(23, '\x1e') + "\r");

  Term3164Harness aid;
  InMode(aid, Properties::kBlockMode);
  // With this format the same page and key give ESC 8 and CR alone; the text stays on the screen
  // and the host gets no copy of it.
  ASSERT_EQ(aid.SetInteger(u"SendDataFormat", 1), 0);
  aid.Feed("hi");
  aid.PressKey(kKeySend);
  Poll(aid);
  EXPECT_EQ(aid.Sent(), "\x1b" "8\r");
}

TEST(Term3164Keys, SuperscriptRaisesOneDigit) {
  Term3164Harness t;
  InMode(t, Properties::kCharacterMode);
  t.PressKey(kKeySuperscript);
  EXPECT_NE(t.StatusLine().find("SUPERSCRIPT"), std::string::npos);
  t.PressKey(kKeyDigit0 + 3);
  Poll(t);
  // This one is fatal because raised[0] is read further down.
  ASSERT_FALSE(t.Sent().empty());
  EXPECT_NE(t.Sent(), "3");
  const std::string raised = t.Sent();
  t.Kernel().sent.clear();
  t.PressKey(kKeyDigit0 + 3);
  // The second press of the same digit gives a plain 3, which shows that the first one used the
  // superscript state up.
  EXPECT_EQ(t.Sent(), "3");
  EXPECT_EQ(raised.size(), 1u);
  // 0xB3 is the Latin-1 superscript three. The cast is needed where char is signed, since the byte
  // would then compare as -77.
  EXPECT_EQ(static_cast<uint8_t>(raised[0]), 0xB3);

  // Another key between them rings and sends nothing.
  Term3164Harness u;
  InMode(u, Properties::kCharacterMode);
  u.PressKey(kKeySuperscript);
  // The bell is counted from here, so only the ring caused by the arrow key is measured.
  const int32_t bells = u.Bells();
  u.PressKey(26);
  EXPECT_EQ(u.Bells(), bells + 1);
  EXPECT_EQ(u.Sent(), "");
}

TEST(Term3164Keys, InsertPrefixesPrintableCharacters) {
  Term3164Harness t;
  InMode(t, Properties::kCharacterMode);
  t.PressKey(kKeyInsertChar);
  EXPECT_TRUE(t.Terminal().InsertOn());
  EXPECT_NE(t.StatusLine().find("INSERT"), std::string::npos);
  t.Type(u"a");
  // ESC P goes out before the typed character in the same stream, so the host sees an insert
  // command and then the letter.
  EXPECT_EQ(t.Sent(), "\x1bPa");
  // Reset ends INSERT.
  t.PressKey(kKeyReset);
  EXPECT_FALSE(t.Terminal().InsertOn());
}

TEST(Term3164Keys, InsertKeyInsSpSendsItsString) {
  Term3164Harness t;
  // This setting turns the key from a local toggle into one that sends a string: ESC P, a space
  // and a backspace. INSERT therefore stays off.
  ASSERT_EQ(t.SetInteger(u"InsertKey", 1), 0);
  t.PressKey(kKeyInsertChar);
  EXPECT_FALSE(t.Terminal().InsertOn());
  EXPECT_EQ(t.Sent(), "\x1bP \b");
}

TEST(Term3164Keys, LocalSendsNothing) {
  for (int32_t mode : {Properties::kCharacterMode, Properties::kBlockMode, Properties::kEchoMode}) {
    Term3164Harness t;
    InMode(t, mode);
    t.PressKey(kKeyLocal);
    EXPECT_TRUE(t.Terminal().LocalOn());
    // LOCAL takes the first columns of the status line, where the name of the operating mode
    // stands otherwise.
    EXPECT_EQ(t.StatusLine().substr(0, 5), "LOCAL");
    t.Type(u"ab");
    t.PressKey(26);
    t.PressKey(kKeySend);
    t.PressKey(kKeyF1);
    t.PressKey(kKeyReset);
    t.PressKey(kKeyDigit0 + 7);
    Poll(t);
    // The Up, Send, F1 and Reset presses before it leave no byte here. The digit key sends its 7
    // even in LOCAL and the page does not show it, so row 0 holds only the typed ab.
    EXPECT_EQ(t.Sent(), "7") << mode << ": only an unchanged digit key sends";
    EXPECT_EQ(t.PageRow(0), "ab") << mode;
    // Reset was pressed above and did not end LOCAL: had it done so, this press would turn the
    // state on again and the next check would fail.
    t.PressKey(kKeyLocal);
    EXPECT_FALSE(t.Terminal().LocalOn());
  }
}

TEST(Term3164Keys, ReturnByPageAndSetting) {
  Term3164Harness field;
  // A field on the page is what makes the default Return send ESC M; the page without a field at
  // the end of this test gets a CR.
  field.Feed(At(2, 0) + Field("@"));
  field.PressKey(kKeyReturn);
  EXPECT_EQ(field.Sent(), "\x1bM");

  Term3164Harness newLine;
  // With ReturnKey at 1 the field no longer matters, and NewLineKey at 1 makes the new line CR LF.
  ASSERT_EQ(newLine.SetInteger(u"ReturnKey", 1), 0);
  ASSERT_EQ(newLine.SetInteger(u"NewLineKey", 1), 0);
  newLine.Feed(At(2, 0) + Field("@"));
  newLine.PressKey(kKeyReturn);
  EXPECT_EQ(newLine.Sent(), "\r\n");

  Term3164Harness plain;
  plain.PressKey(kKeyReturn);
  EXPECT_EQ(plain.Sent(), "\r");
}

TEST(Term3164Keys, AltCursorCyclesFourStyles) {
  Term3164Harness t;
  for (int32_t press = 1; press <= 4; ++press) t.PressKey(kKeyAltCursor);
  // The style wraps to 0 on the fourth press. The cursor details are read as well, to show that
  // the kernel was told of the style and not just the terminal's own counter.
  EXPECT_EQ(t.Terminal().AltCursorStyle(), 0);
  CursorDetailsRecord details{};
  t.Kernel().GetCursorDetails(&details);
  const int32_t visible = details.visible;
  const int32_t blink = details.blink;
  const int32_t shape = details.shape;
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(blink, 1);
  EXPECT_EQ(shape, 3);
}

TEST(Term3164Keys, OnlyResetAfterInvalidKey) {
  Term3164Harness t;
  InMode(t, Properties::kBlockMode);
  // DC3 is the host's alone: from a key string it is refused.
  t.Feed("\x1b!=!!\x13\x1b=");
  t.PressKey(kKeyF1);
  Poll(t);
  EXPECT_NE(t.StatusLine().find("INVALID KEY"), std::string::npos);
  EXPECT_TRUE(t.Terminal().ErrorShown());
  EXPECT_EQ(t.Sent(), "");
  const int32_t bells = t.Bells();
  t.Type(u"x");
  t.PressKey(26);
  // One bell is for the typed x and one for the arrow key; both are refused while the error is
  // shown.
  EXPECT_EQ(t.Bells(), bells + 2);
  t.PressKey(kKeyReset);
  EXPECT_FALSE(t.Terminal().ErrorShown());
  EXPECT_EQ(t.StatusLine().find("INVALID KEY"), std::string::npos);
  // Row 0 must hold a single x afterwards. A second one would mean that the x refused above had
  // been kept and written late.
  t.Type(u"x");
  Poll(t);
  EXPECT_EQ(t.PageRow(0), "x");
}

// The Escape key's string is a lone ESC: its local execution ends although
// no command completes, and host data flows again.
TEST(Term3164Keys, EscapeInBlockModeLeavesHostInputOn) {
  Term3164Harness t;
  InMode(t, Properties::kBlockMode);
  t.PressKey(kKeyEscape);
  Poll(t);
  EXPECT_FALSE(t.Terminal().OperatorContext());
  // A non-zero flag lets host data in. If the local execution never ended, the flag would stay at
  // zero and the session would stop reading.
  EXPECT_NE(t.Kernel().eventFlags[kEventFlagHostInput], 0);
  t.Feed("host");
  EXPECT_EQ(t.Sent(), "");
}

TEST(Term3164Keys, HoldPausesHostInput) {
  Term3164Harness t;
  t.PressKey(kKeyHold);
  EXPECT_TRUE(t.Terminal().HoldOn());
  EXPECT_NE(t.StatusLine().find("HOLD SCREEN"), std::string::npos);
  // Hold works through the kernel's host input flag, the same one that local execution must give
  // back, and the second press sets it again.
  EXPECT_FALSE((t.Kernel().eventFlags[kEventFlagHostInput] != 0));
  t.PressKey(kKeyHold);
  EXPECT_TRUE((t.Kernel().eventFlags[kEventFlagHostInput] != 0));
  EXPECT_EQ(t.StatusLine().find("HOLD SCREEN"), std::string::npos);
}

TEST(Term3164Keys, LineDrawSwapsTheDigitTables) {
  Term3164Harness t;
  t.PressKey(kKeyFirstLineDraw + 1);
  EXPECT_EQ(t.Sent(), "0");
  t.PressKey(kKeyLineDraw);
  EXPECT_TRUE(t.Terminal().DrawOn());
  EXPECT_NE(t.StatusLine().find("DRAW"), std::string::npos);
  // The string is read from the table without pressing the key, so nothing is sent while DRAW is
  // on. The same key id gives 0 before and after, which shows that the swap is undone.
  EXPECT_EQ(t.KeyString(kKeyFirstLineDraw + 1, true), u"\u00BD");
  t.PressKey(kKeyLineDraw);
  EXPECT_EQ(t.KeyString(kKeyFirstLineDraw + 1, true), u"0");
}

TEST(Term3164Keys, ShiftIndicator) {
  Term3164Harness t;
  t.PressPcKey(0x10, kNoCharacter, 1);
  EXPECT_EQ(t.StatusLine().substr(47, 5), "SHIFT");
  // The shift state passed is now 3, which still contains the 1 of Shift. CONTROL takes the place
  // of SHIFT at column 47, so Ctrl wins when both are down.
  t.PressPcKey(0x11, kNoCharacter, 3);
  EXPECT_EQ(t.StatusLine().substr(47, 7), "CONTROL");
}

}  // namespace
}  // namespace test
}  // namespace ql::term3164
