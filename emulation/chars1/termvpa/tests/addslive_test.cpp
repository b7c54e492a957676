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
// more at the end. The terminal's line discipline turns each CR into LF,
// so the host counts lines and looks for the rows it drew.
const std::string kSendPageLoginScript =
    "#!/bin/sh\n"
    "stty -echo -icrnl igncr\n"
    "echo \"TERM=$TERM SIZE=$(stty size)\"\n"
    "tput -Tviewpoint cup 5 10; printf 'DRAWN'\n"
    "tput -Tviewpoint cup 6 0; printf 'second'\n"
    "tput -Tviewpoint cup 7 0\n"
    "printf '\\033s'\n"
    "page=$(dd bs=1 count=1946 2>/dev/null | od -An -c | tr -s ' \\n' ' ')\n"
    "tput -Tviewpoint clear\n"
    "case \"$page\" in *D\\ R\\ A\\ W\\ N*) echo FOUND=DRAWN ;; esac\n"
    "echo \"ACKS=$(printf '%s' \"$page\" | grep -o 006 | wc -l)\"\n"
    "IFS= read -r done\n";

TEST_F(AddsLiveTest, TheHostGetsThePage) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kSendPageLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"FOUND=DRAWN")) << Screen();
  EXPECT_TRUE(ScreenShows(u"ACKS=2")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::termvpa::test
