// The Freedom terminal end to end, as a host program runs it: qln4core.so
// with telnet.dll and freedom.dll against inetutils telnetd on 127.0.0.1.
// The host sees the type "freedom100" and the module's 25 rows; a screen
// tput draws from the "freedom100" entry lands where it should, the
// entry's status-line capabilities load the user line on the 25th row; F1
// reaches the host as SOH "@" CR, and the host's ESC 7 brings the page's
// text back to it.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::freedom::test {
namespace {

class FreedomLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  FreedomLiveTest() : TelnetTerminalTest({"freedom.dll", "Freedom One", "freedom100"}) {}
};

// Every report is placed with cup: line ends are the next issue's.
const std::string kFreedomLoginScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "T() { tput -Tfreedom100 \"$@\"; }\n"
    "T cup 1 0; printf 'READY'\n"
    "IFS= read -r line\n"
    "T cup 2 0; printf 'GOT=%s' \"$line\"\n"
    "T cup 3 0; printf 'TERM=%s' \"$TERM\"\n"
    "T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
    "T cup 6 10; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T tsl; printf 'HOST LINE'; T fsl\n"
    "T cup 8 0; printf 'END'\n"
    "IFS= read -r done\n";

TEST_F(FreedomLiveTest, TheHostSeesFreedom100AndDrawsWithItsEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kFreedomLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(2), u"GOT=typed text") << Screen();
  EXPECT_EQ(Row(3), u"TERM=freedom100") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=25 80") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(6, attributes), u"          STANDOUT plain") << Screen();
  const uint32_t standout = attributes[10].flags;
  const uint32_t plain = attributes[19].flags;
  EXPECT_EQ(standout, 0x10u);
  EXPECT_EQ(plain, 0u);
  EXPECT_EQ(Row(24).substr(0, 9), u"HOST LINE") << Screen();
  Type(u"\r");
}

// The host reads a key, draws, then asks for the page with ESC 7 and shows
// what came back.
const std::string kFreedomKeysAndSendScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "T() { tput -Tfreedom100 \"$@\"; }\n"
    "T clear; T cup 1 0; printf 'READY'\n"
    "IFS= read -r key\n"
    "T cup 2 0; printf 'KEY=%s' \"$(printf '%s' \"$key\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "T cup 3 0; printf 'TERM=%s' \"$TERM\"\n"
    "T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
    "T cup 6 10; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T tsl; printf 'HOST LINE'; T fsl\n"
    "T cup 8 0; printf 'DRAWN'\n"
    "IFS= read -r go\n"
    "T clear; printf 'PAGE TEXT'; printf '\\033%s' 7\n"
    "IFS= read -r page\n"
    "T cup 3 0; printf 'BACK=[%s]' \"$(printf '%s' \"$page\" | tr -c '[:print:]' '.')\"\n"
    "T cup 5 0; printf 'END'\n"
    "IFS= read -r done\n";

TEST_F(FreedomLiveTest, F1ReachesTheHostAndEsc7SendsThePageBack) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kFreedomKeysAndSendScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=0140") << "SOH \"@\", and the CR ends the line";
  EXPECT_EQ(Row(3), u"TERM=freedom100") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=25 80") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(6, attributes), u"          STANDOUT plain") << Screen();
  EXPECT_EQ(attributes[10].flags, 0x10u);
  EXPECT_EQ(Row(24).substr(0, 9), u"HOST LINE") << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  // The cleared page holds blanks: the cursor's cell after the text is one.
  EXPECT_EQ(Row(3), u"BACK=[PAGE TEXT ]") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::freedom::test
