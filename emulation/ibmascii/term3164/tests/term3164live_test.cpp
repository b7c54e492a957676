// The IBM 3164 end to end, as a host program runs it: qln4core.so with
// telnet.dll and term3164.dll against inetutils telnetd on 127.0.0.1. The
// host sees the type IBM-3164 and 24 rows of 80 columns, and a screen that
// the ibm3164 terminfo entry draws lands where it should: its box of bare
// acsc characters through G1 before and after its smcup, standout in
// reverse, a protected field and a double-width row.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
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
    "#!/bin/sh\n"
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

}  // namespace
}  // namespace ql::term3164::test
