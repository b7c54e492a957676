// The QNX console end to end, as a host program runs it: qln4core.so with
// telnet.dll and qnx.dll against inetutils telnetd on 127.0.0.1. The host
// sees the type "console" and the module's size, a screen tput draws from
// the "qnx" entry lands where it should (the system has no entry for
// "console"), and the function keys arrive FF-coded.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "qnx/qnxtables.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::qnx::test {
namespace {

class QnxLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  QnxLiveTest() : TelnetTerminalTest({"qnx.dll", "QNX console", "console"}) {}
};

const std::string kQnxScreenLoginScript = std::string(ql::testing::kReportingLoginScript) +
                                          "tput -Tqnx clear\n"
                                          "tput -Tqnx cup 10 20; printf 'PLACED'\n"
                                          "tput -Tqnx cup 12 5; printf 'plain '; tput -Tqnx bold; printf 'BOLD'; "
                                          "tput -Tqnx sgr0\n"
                                          "tput -Tqnx cup 20 0; printf 'END'\n"
                                          "IFS= read -r done\n";

TEST_F(QnxLiveTest, TheHostSeesConsoleAndDrawsWithTheQnxEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kQnxScreenLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=console")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(10), u"                    PLACED") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(12, attributes), u"     plain BOLD") << Screen();
  EXPECT_EQ(attributes[5].flags & kCellBold, 0u);
  EXPECT_NE(attributes[11].flags & kCellBold, 0u);
  EXPECT_TRUE(attributes[11] == attributes[14]);
  EXPECT_EQ(Row(0), u"") << Screen();
  Type(u"\r");
}

// The host's report of the bytes of the line the keys make, in hex; the
// line keeps all eight bits. telnetd sets the pty's ISTRIP again when the
// client's answer to its binary option arrives, which can come after the
// script has started; a line the user types comes after that answer on
// the connection, so the script clears ISTRIP once it has read one.
const std::string kKeysLoginScript =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r go\n"
    "stty -istrip\n"
    "echo EIGHT BITS\n"
    "IFS= read -r keys\n"
    "echo \"KEYS=$(printf '%s' \"$keys\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "IFS= read -r done\n";

TEST_F(QnxLiveTest, FunctionKeysArriveFfCoded) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kKeysLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"go\r");
  ASSERT_TRUE(ScreenShows(u"EIGHT BITS")) << Screen();
  PressKey(kKeyF1);
  Type(u"x\r");
  EXPECT_TRUE(ScreenShows(u"KEYS=ff8178")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::qnx::test
