// The ADDS Viewpoint end to end, as a host program runs it: qln4core.so
// with telnet.dll and termvpa.dll against inetutils telnetd on 127.0.0.1.
// The host sees the type "addsviewpoint" and 24 rows of 80 columns, draws
// with tput for the entry, and gets the page back when it asks for it.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::termvpa::test {
namespace {

class AddsLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  AddsLiveTest() : TelnetTerminalTest({"termvpa.dll", "ADDS 2020 (Viewpoint mode)", "addsviewpoint"}) {}
};

TEST_F(AddsLiveTest, TheHostDrawsItsScreenAndGetsTheTypedText) { RunTerminal(TelnetdPort(), ""); }

// The host draws with the entry, then sends ESC s and reads the page the
// terminal sends back: each row and CR LF, ACK after the last row and once
// more at the end: on the host's raw line 24 rows of 82 bytes and the two
// ACKs.
const std::string kSendPageLoginScript =
    "#!/bin/sh\n"
    "echo \"TERM=$TERM SIZE=$(stty size)\"\n"
    "tput -Tviewpoint cup 5 10; printf 'DRAWN'\n"
    "tput -Tviewpoint cup 6 0; printf 'second'\n"
    "tput -Tviewpoint cup 7 0\n"
    "page=$(mktemp)\n"
    "stty raw -echo\n"
    "printf '\\033s'\n"
    "dd bs=1 count=1970 of=\"$page\" 2>/dev/null\n"
    "stty sane\n"
    "tput -Tviewpoint clear\n"
    "echo \"ROW5=$(tr -d '\\r' < \"$page\" | sed -n 6p)\"\n"
    "echo \"CR=$(tr -cd '\\r' < \"$page\" | wc -c) ACK=$(tr -cd '\\006' < \"$page\" | wc -c)\"\n"
    "rm -f \"$page\"\n"
    "IFS= read -r done\n";

TEST_F(AddsLiveTest, TheHostGetsThePage) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kSendPageLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"CR=24 ACK=2")) << Screen();
  EXPECT_EQ(Row(0), u"ROW5=          DRAWN") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::termvpa::test
