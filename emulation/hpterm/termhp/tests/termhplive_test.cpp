// The HP 700/92 module end to end, as a host program runs it: qln4core.so
// with telnet.dll and termhp.dll against inetutils telnetd on 127.0.0.1.
// The host sees the terminal type hp70092 and the 24 text rows, what is
// typed reaches it, and a host script's drawing and editing with the
// hp70092 entry lands where it should; the host reads a form's fields and
// the line ENTER sends after its DC1, DC2, DC1 handshake; and in each mode
// (HP, VT100, VT52) the host draws with that mode's entry and reads its
// keys.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "kernelhost.h"
#include "termhp/hpkeys.h"
#include "text/utf16.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::termhp::test {
namespace {

class TermHpLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  TermHpLiveTest() : TelnetTerminalTest({"termhp.dll", "Hewlett Packard Series", "hp70092"}) {}
};

TEST_F(TermHpLiveTest, TheHostSeesHp70092AndTheSizeAndGetsWhatIsTyped) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::kReportingLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=hp70092")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  Type(u"\r");
}

// The host draws and edits with tput: addressing, character deletion,
// insert mode, line deletion, erase to the end of the line, standout and
// the line-drawing set.
constexpr char kEditingScript[] =
    "#!/bin/sh\n"
    "T='tput -Thp70092'\n"
    "$T clear\n"
    "$T cup 3 0; printf 'line three'\n"
    "$T cup 4 0; printf 'abcdef'; $T cup 4 2; $T dch1\n"
    "$T cup 5 0; printf 'ace'; $T cup 5 1; $T smir; printf 'b'; $T rmir\n"
    "$T cup 6 0; printf 'keep'; $T cup 7 0; printf 'gone'; $T cup 7 0; $T dl1\n"
    "$T cup 8 0; printf 'erase me'; $T cup 8 5; $T el\n"
    "$T cup 9 0; printf 'a '; $T smso; printf 'standout'; $T rmso; printf ' b'\n"
    "$T cup 11 0; $T smacs; printf 'r,t'; $T rmacs\n"
    "$T cup 14 4; printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(TermHpLiveTest, TheHostsEditingLandsWhereItShould) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kEditingScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"    DONE")) << Screen();
  EXPECT_EQ(Row(3), u"line three") << Screen();
  EXPECT_EQ(Row(4), u"abdef") << Screen();
  EXPECT_EQ(Row(5), u"abce") << Screen();
  EXPECT_EQ(Row(6), u"keep") << Screen();
  EXPECT_EQ(Row(7), u"") << Screen();
  EXPECT_EQ(Row(8), u"erase") << Screen();
  CellAttr attributes[132] = {};
  EXPECT_EQ(Row(9, attributes), u"a standout b") << Screen();
  // The records are packed: each flags word is read by value.
  const auto flagsAt = [&](int32_t column) -> uint32_t { return attributes[column].flags; };
  EXPECT_EQ(flagsAt(1), 0u);
  EXPECT_EQ(flagsAt(2), kCellReverse | kCellDim);
  EXPECT_EQ(flagsAt(9), kCellReverse | kCellDim);
  EXPECT_EQ(flagsAt(10), 0u);
  EXPECT_EQ(Row(11), u"\u250c\u2500\u2510") << Screen();
  Type(u"\r");
}

// Output longer than the screen: display memory keeps the lines that
// scroll off, and the window follows the last one.
constexpr char kScrollingScript[] =
    "#!/bin/sh\n"
    "i=1; while [ $i -le 60 ]; do echo \"line $i\"; i=$((i + 1)); done\n"
    "printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(TermHpLiveTest, OutputLongerThanTheScreenScrollsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kScrollingScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(23), u"DONE") << Screen();
  EXPECT_EQ(Row(22), u"line 60") << Screen();
  EXPECT_EQ(Row(0), u"line 38") << Screen();
  Type(u"\r");
}

// The host asks for the cursor's position and the primary status, each
// followed by its prompt (DC1), and reads the replies from its terminal
// line: over telnet they end with CR.
constexpr char kRepliesScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033&a12y5C\\033`\\021'\n"
    "IFS= read -r cursor\n"
    "printf '\\033^\\021'\n"
    "IFS= read -r status\n"
    "printf '\\033H\\033J'\n"
    "printf 'CURSOR=%s\\n' \"$cursor\" | tr '\\033' '~'\n"
    "printf 'STATUS=%s\\n' \"$status\" | tr '\\033\\\\' '~/'\n"
    "printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(TermHpLiveTest, TheHostReadsTheCursorAndTheStatusAfterItsPrompt) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kRepliesScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(0), u"CURSOR=~&a005c012Y") << Screen();
  EXPECT_EQ(Row(1), u"STATUS=~/?008000") << Screen();
  EXPECT_EQ(Row(26), u"") << "nothing waits for the host: " << Screen();
  EXPECT_EQ(Row(24).substr(0, 16), u" device  margins") << "the system menu's labels after the load's reset: " << Screen();
  Type(u"\r");
}

// The host draws a form, asks for it in block page mode (ESC d, then its
// prompt) and reads the fields: US between them, RS after the last, no CR,
// so that it reads them as bytes.
constexpr char kFormScript[] =
    "#!/bin/sh\n"
    "stty -echo -icanon -icrnl min 1\n"
    "printf '\\033H\\033JName: \\033[Smith\\033]  Town: \\033[Leeds\\033]\\033W\\033&s1D\\033&k1B'\n"
    "printf '\\033d\\021'\n"
    "fields=$(dd bs=1 count=12 2>/dev/null | tr '\\037\\036' '|#')\n"
    "printf '\\033X\\033&k0B\\033&s0D\\033&a5r0CFIELDS=%s\\r\\n' \"$fields\"\n"
    "printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(TermHpLiveTest, TheHostReadsAFormsFields) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kFormScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(5), u"FIELDS=Smith|Leeds#") << Screen();
  EXPECT_EQ(Row(0), u"Name: Smith  Town: Leeds") << Screen();
  Type(u"\r");
}

// In block line mode the line typed stays on the screen until ENTER: the
// host's prompt (DC1, sent before the key) opens the handshake, the
// terminal answers DC2 CR, the host puts the cursor at the line's start
// and prompts again, and the line arrives.
constexpr char kBlockLineScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033H\\033J\\033&k1BREADY \\021'\n"
    "IFS= read -r opening\n"
    "printf '\\r\\021'\n"
    "IFS= read -r line\n"
    "printf '\\033&k0B\\033&a5r0COPENING=%s\\r\\nLINE=%s\\r\\n' \"$(printf %s \"$opening\" | od -An -c | tr -d ' ')\" \"$line\"\n"
    "printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(TermHpLiveTest, EnterInBlockLineModeSendsTheLineAfterTheHandshake) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kBlockLineScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"hello");
  ASSERT_TRUE(ScreenShows(u"READY hello")) << "typed locally in block mode: " << Screen();
  PressKey(kKeyLeftEnter);
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(5), u"OPENING=022") << "DC2, its CR ending the host's read: " << Screen();
  EXPECT_EQ(Row(6), u"LINE=READY hello") << Screen();
  Type(u"\r");
}

// The host locks the keyboard with ESC c: what is typed then waits in the
// type-ahead queue (the status line shows "KB Lockd") and reaches the host
// in order after its ESC b, drained by the kernel's periodic notification
// alone. The script unlocks once the test has typed (a file it waits for).
std::string TypeAheadScript(const std::string& go) {
  return "#!/bin/sh\n"
         "stty -echo\n"
         "printf '\\033H\\033J\\033cLOCKED'\n"
         "while [ ! -e '" + go + "' ]; do sleep 0.1; done\n"
         "printf '\\033b'\n"
         "IFS= read -r line\n"
         "printf '\\r\\nGOT=%s\\r\\nDONE' \"$line\"\n"
         "IFS= read -r line\n";
}

TEST_F(TermHpLiveTest, KeysTypedWhileTheHostLocksTheKeyboardArriveAfterItsUnlock) {
  const std::string go = Home().Path("go");
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(TypeAheadScript(go)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"LOCKED")) << Screen();
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(26).find(u"KB Lockd") != std::u16string::npos; }));
  Type(u"abc\r");
  Home().WriteFile("go", "");
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(1), u"GOT=abc") << Screen();
  Type(u"\r");
}

// The standard run: the host sees hp70092 and 24 rows of 80 columns, the
// typed line arrives and its tput screen lands.
TEST_F(TermHpLiveTest, TheStandardRun) { RunTerminal(TelnetdPort(), ""); }

// Each mode with its own terminfo entry: the login script first puts the
// terminal in the mode (HP mode with strap A, so that the arrows are sent,
// and f1 made a transmit key with its default string; VT100 with the
// entry's enacs and smkx, as a full-screen program starts, since VT100
// mode starts with G1 ASCII; VT52 from VT100), then draws with the entry.
struct Mode {
  std::string entry;
  std::string switchTo;
  // The cursor-up key's bytes as the host reads them, in hex.
  std::u16string cursorUp;
  std::u16string statusRow;
  bool boxFromAcsc;
  uint32_t standout;
};

class TermHpModeLiveTest : public TermHpLiveTest, public ::testing::WithParamInterface<Mode> {};

std::string ModeScript(const Mode& mode) {
  std::string script = ql::testing::EntryLoginScript(
      mode.entry,
      // f1: in HP mode a transmit key, sent when the host prompts; in the
      // VT modes at once.
      "printf '\\021'; IFS= read -r f1\n"
      "T cup 12 0; printf 'F1=%s' \"$(printf '%s' \"$f1\" | od -An -tx1 | tr -d ' \\n')\"\n");
  const std::string after = "ACS=$(T acsc 2>/dev/null)\n";
  script.insert(script.find(after) + after.size(), mode.switchTo);
  return script;
}

TEST_P(TermHpModeLiveTest, TheHostDrawsWithTheModesEntryAndReadsItsKeys) {
  const Mode& mode = GetParam();
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ModeScript(mode)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyUp);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"STANDOUT")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=" + mode.cursorUp) << Screen();
  EXPECT_EQ(Row(3), u"TERM=hp70092") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  if (mode.boxFromAcsc) {
    EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
    EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  }
  CellAttr attributes[132] = {};
  EXPECT_EQ(Row(8, attributes).substr(0, 8), u"STANDOUT") << Screen();
  const uint32_t standout = attributes[0].flags;
  EXPECT_EQ(standout, mode.standout) << Screen();
  if (!mode.statusRow.empty()) {
    EXPECT_EQ(Row(24), mode.statusRow) << Screen();
  }
  // F1 with the user keys shown: its string ESC p, the hp70092 entry's
  // kf1, and CR.
  PressKey(kKeyUser);
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(12), u"F1=1b70") << Screen();
  Type(u"\r");
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, TermHpModeLiveTest,
    ::testing::Values(
        Mode{"hp70092", "printf '\\033&s1A\\033&f2a1k0d2L\\033p'\n", u"1b41", u"", true, kCellReverse | kCellDim},
        Mode{"vt100", "printf '\\033&k1\\\\'; T enacs; T smkx\n", u"1b4f41", u"  VT100 mode", true, kCellReverse},
        // VT52 mode keeps the VT100 key strings (the entry's kcuu1 is ESC A);
        // the entry has no standout and its acsc no box corners.
        Mode{"vt52", "printf '\\033&k1\\\\\\033[?2l'\n", u"1b5b41", u"  VT52 mode", false, 0}),
    [](const ::testing::TestParamInfo<Mode>& info) { return info.param.entry; });

}  // namespace
}  // namespace ql::termhp::test
