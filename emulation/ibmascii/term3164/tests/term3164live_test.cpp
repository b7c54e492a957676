// The IBM 3164 end to end, as a host program runs it: qln4core.so with
// telnet.dll and term3164.dll against inetutils telnetd on 127.0.0.1. The
// host sees the type IBM-3164 and 24 rows of 80 columns, and a screen that
// the ibm3164 terminfo entry draws lands where it should: its box of bare
// acsc characters through G1 before and after its smcup, standout in
// reverse, a protected field and a double-width row. F1 reaches the host
// as the entry's kf1, ESC 5 is answered, Block mode keeps typed text on
// the screen until Send delivers the page, and Hold shows on the status
// row.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "term3164/term3164keys.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::term3164::test {
namespace {

class Term3164LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Term3164LiveTest() : TelnetTerminalTest({"term3164.dll", "IBM 3164 ASCII Color", "IBM-3164"}) {}
};

// The host draws at once with the ibm3164 entry (the 3164's keyboard is
// not built yet, so nothing waits for a typed line): its box of bare acsc
// characters after a load and again after its smcup, standout, a
// protected field (ESC 3 with its flag byte) and a double-width row
// (ESC ! 4), then it waits for the end of the session.
const std::string kIbm3164LoginScript =
    std::string("#!/bin/sh\n") + ql::testing::kWaitForWindowSize +
    "stty -echo\n"
    "T() { tput -Tibm3164 \"$@\"; }\n"
    "ACS=$(T acsc)\n"
    "acs() { printf '%s' \"$ACS\" | awk -v c=\"$1\" '{for (i = 1; i < length($0); i += 2)"
    " if (substr($0, i, 1) == c) { printf \"%s\", substr($0, i + 1, 1); exit }}'; }\n"
    "box() { T cup $1 2; printf '%s%s%s' \"$(acs l)\" \"$(acs q)\" \"$(acs k)\"; "
    "T cup $(($1 + 1)) 2; printf '%s%s%s' \"$(acs m)\" \"$(acs q)\" \"$(acs j)\"; }\n"
    "T clear; T cup 3 0; printf 'TERM=%s' \"$TERM\"; T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
    "box 6; T cup 8 0; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T smcup; box 12\n"
    "T cup 15 0; printf '\\0333 BFIELD'; T cup 16 0; printf '\\033!4WIDE'; T rmcup\n"
    "T cup 20 0; printf 'DRAWN'\n"
    "IFS= read -r done\n";

TEST_F(Term3164LiveTest, TheHostSeesIbm3164AndDrawsWithItsEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kIbm3164LoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  // telnetd gives the host the type in lower case.
  EXPECT_EQ(Row(3), u"TERM=ibm-3164") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  EXPECT_EQ(Row(12), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(13), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  const uint32_t standout = attributes[0].flags;
  const uint32_t plain = attributes[9].flags;
  EXPECT_EQ(standout, 0x10u);
  EXPECT_EQ(plain, 0u);
  // The field's attribute is a blank cell; its text shows protected
  // (colour 1).
  EXPECT_EQ(Row(15, attributes).substr(1), u"FIELD") << Screen();
  const uint8_t fieldColour = attributes[1].colour2;
  EXPECT_EQ(fieldColour, 1);
  EXPECT_EQ(Row(16), u"WIDE") << Screen();
}

// The entry's own drawing, reached by F1 (the entry's kf1, ESC a CR).
TEST_F(Term3164LiveTest, F1IsTheEntrysKf1AndHoldShowsOnTheStatusRow) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::EntryLoginScript("ibm3164") + "IFS= read -r done\n"));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=1b61") << "ESC a, and the CR ends the line";
  EXPECT_EQ(Row(3), u"TERM=ibm-3164") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  const uint32_t standout = attributes[0].flags;
  EXPECT_EQ(standout, 0x10u);
  // The status row, under the separator.
  PressKey(kKeyHold);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(26).find(u"HOLD SCREEN") != std::u16string::npos; }))
      << Screen();
  PressKey(kKeyHold);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(26).find(u"HOLD SCREEN") == std::u16string::npos; }))
      << Screen();
  Type(u"\r");
}

// The host moves the cursor with ESC Y, asks for it with ESC 5 and shows
// the four bytes that came back (no turnaround character follows them).
const std::string kCursorReportScript =
    "#!/bin/sh\n"
    "stty -echo -icanon min 4 time 100\n"
    "printf '\\033L'; printf '\\033Y#$'; printf '\\0335'\n"
    "reply=$(dd bs=4 count=1 2>/dev/null | od -An -tx1 | tr -d ' \\n')\n"
    "printf '\\033Y&!REPLY=%s' \"$reply\"\n"
    "stty icanon\n"
    "IFS= read -r done\n";

TEST_F(Term3164LiveTest, Esc5IsAnsweredWithTheCursorAddress) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kCursorReportScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"REPLY=")) << Screen();
  EXPECT_EQ(Row(6), u" REPLY=1b592324") << Screen();
  Type(u"\r");
}

// Block mode: the operator's text stays on the screen; Send delivers the
// page (its rows apart by RS) and CR, which the host shows.
const std::string kBlockSendScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033LBLOCK READY'\n"
    "IFS= read -r page\n"
    "printf '\\033Y%%  PAGE=[%s]' \"$(printf '%s' \"$page\" | tr -c '[:print:]' '.' | cut -c1-40)\"\n"
    "IFS= read -r done\n";

TEST_F(Term3164LiveTest, BlockModeSendDeliversThePage) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kBlockSendScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), "[Term3164]\r\nOperatingMode=1\r\n"));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"BLOCK READY")) << Screen();
  Type(u" hello");
  ASSERT_TRUE(ScreenShows(u"BLOCK READY hello")) << Screen();
  PressKey(kKeySend);
  ASSERT_TRUE(ScreenShows(u"PAGE=")) << Screen();
  EXPECT_EQ(Row(5), u" PAGE=[BLOCK READY hello.......................]") << Screen();
}

}  // namespace
}  // namespace ql::term3164::test
