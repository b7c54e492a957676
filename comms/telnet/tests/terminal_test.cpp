// The first terminal end to end, as a host program runs it: qln4core.so
// starts a session whose configuration names telnet.dll and termvt.dll,
// connects to a real telnetd on 127.0.0.1 (running a small script instead
// of login), types with KbdTextW and reads the screen with DispReadDataW;
// plain, and over TLS through a socat front with the test authority.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "termvtterminal.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"

namespace ql::telnet::test {
namespace {

// The host's report of the size, then, once another line is typed, the size
// again.
const std::string kResizeLoginScript = std::string(ql::testing::kReportingLoginScript) +
                                       "echo \"RESIZED=$(stty size)\"\n"
                                       "IFS= read -r done\n";

class TerminalTest : public ql::testing::TelnetTerminalTest {
 protected:
  TerminalTest() : TelnetTerminalTest(kTermvt) {}
};

TEST_F(TerminalTest, PlainTelnet) { RunTerminal(TelnetdPort(), ""); }

TEST_F(TerminalTest, OverTls) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  const ql::testing::TlsFront front(Home(), TelnetdPort());
  ASSERT_TRUE(front.Listening());
  // The default protocol settings are enough.
  RunTerminal(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

// A user whose home holds characters outside Latin-1: the configuration and
// the known-hosts path beside it are found, and the session runs over TLS.
TEST_F(TerminalTest, OverTlsFromAHomeOutsideLatin1) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  configHome_ = "\u0130lknur \u0416\u0435\u043d\u044f/.config";
  Home().SetVariable("XDG_CONFIG_HOME", Home().Path(configHome_));
  const ql::testing::TlsFront front(Home(), TelnetdPort());
  ASSERT_TRUE(front.Listening());
  RunTerminal(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

// The path a user takes: a configuration with AutoConnect on (the default)
// connects when the session starts, without CommConnect.
TEST_F(TerminalTest, SessionStartedFromAFileConnectsByItself) {
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"READY")) << Screen();
}

// The host learns the terminal's size when the connection opens, and again
// whenever the host program changes it.
TEST_F(TerminalTest, TheHostSeesTheDisplaySizeAndItsChanges) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kResizeLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  const int32_t columns = 132;
  ASSERT_EQ(api.PropSetValueW(session_, u"emulation.num_cols", kPropInteger, &columns), TE_OK);
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"RESIZED=24 132")) << Screen();
}

// What full-screen programs send, on a real host: the erase below the
// cursor, extended colours.
TEST_F(TerminalTest, TheHostDrawsWithTheEntrysSequences) { RunHostScreen(kRows); }

TEST_F(TerminalTest, HostProgramReturningFromMainWithAPlainConnectionEndsCleanly) {
  ExitWithoutShutdown(TelnetdPort(), "", QL_HOST_EXIT_PEER);
}

TEST_F(TerminalTest, HostProgramReturningFromMainWithATlsConnectionEndsCleanly) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  const ql::testing::TlsFront front(Home(), TelnetdPort());
  ASSERT_TRUE(front.Listening());
  ExitWithoutShutdown(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n", QL_HOST_EXIT_PEER);
}

}  // namespace
}  // namespace ql::telnet::test
