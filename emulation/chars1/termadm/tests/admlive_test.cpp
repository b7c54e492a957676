// The ADM 11 end to end, as a host program runs it: qln4core.so with
// telnet.dll and termadm.dll against inetutils telnetd on 127.0.0.1. The
// system has no terminfo entry for the type the module announces
// ("termadm"), so the host draws with the "adm11" entry where it agrees
// with the terminal (cup, el, ed) and with the terminal's own sequences
// for the rest; typed lower case arrives as upper case.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::termadm::test {
namespace {

class AdmLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  AdmLiveTest() : TelnetTerminalTest({"termadm.dll", "ADM 11", "termadm"}) {}
};

const std::string kAdmLoginScript =
    "#!/bin/sh\n"
    "echo \"TERM=$TERM\"\n"
    "echo READY\n"
    "IFS= read -r line\n"
    // The window size once a line came back: telnetd may start the script
    // before the client's size has arrived.
    "echo \"GOT=$line SIZE=$(stty size)\"\n"
    "IFS= read -r next\n"
    "tput -Tadm11 cup 20 0; printf 'junk'\n"
    "tput -Tadm11 cup 0 0; tput -Tadm11 ed\n"
    "tput -Tadm11 cup 10 20; printf 'PLACED'\n"
    "tput -Tadm11 cup 11 0; printf 'erase me'; tput -Tadm11 cup 11 5; tput -Tadm11 el\n"
    // ESC = with the row and column from 32 on, then ESC e: "%" repeats six
    // times.
    "printf '\\033=, ADDR\\033e%%X'\n"
    // VT with the row in the low five bits ("M" row 13), DLE with the
    // column as two packed digits ("5" column 35).
    "printf '\\013M\\0205VTDLE'\n"
    "tput -Tadm11 cup 20 0; printf 'END'\n"
    "IFS= read -r done\n";

TEST_F(AdmLiveTest, TheHostSeesTermadmDrawsAndGetsUpperCase) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kAdmLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=termadm")) << Screen();
  Type(u"q\r");
  EXPECT_TRUE(ScreenShows(u"GOT=Q SIZE=24 80")) << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(0), u"") << Screen();
  EXPECT_EQ(Row(10), u"                    PLACED") << Screen();
  EXPECT_EQ(Row(11), u"erase") << Screen();
  EXPECT_EQ(Row(12), u"ADDRXXXXXX") << Screen();
  EXPECT_EQ(Row(13), u"                                   VTDLE") << Screen();
  EXPECT_EQ(Row(20), u"END") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::termadm::test
