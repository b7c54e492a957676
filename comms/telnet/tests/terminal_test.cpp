// The first terminal end to end, as a host program runs it: qln4core.so
// starts a session whose configuration names telnet.dll and termvt.dll,
// connects to a real telnetd on 127.0.0.1 (running a small script instead
// of login), types with KbdTextW and reads the screen with DispReadDataW;
// plain, and over TLS through a socat front with the test authority.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/events.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "telnetdpeer.h"
#include "terminalsession.h"
#include "testing/inetdspawner.h"
#include "text/utf16.h"

namespace telnettest {
namespace {

// The host side: the report of what it was told, then, once a line is typed,
// a full screen: a cleared screen, text placed by cursor addressing, one bold
// word, for the terminal type announced.
const std::string kLoginScript = std::string(kReportingLoginScript) +
    "tput clear\n"
    "tput cup 10 20; printf 'PLACED'\n"
    "tput cup 12 5; printf 'plain '; tput bold; printf 'BOLD'; tput sgr0\n"
    "tput cup 20 0; printf 'END'\n"
    "IFS= read -r done\n";

// The host's report of the size, then, once another line is typed, the size
// again.
const std::string kResizeLoginScript = std::string(kReportingLoginScript) +
    "echo \"RESIZED=$(stty size)\"\n"
    "IFS= read -r done\n";

class TerminalTest : public TerminalSessionTest {
 protected:
  void SetUp() override {
    TerminalSessionTest::SetUp();
    if (ql::testing::FindProgram("/usr/sbin/telnetd").empty()) GTEST_SKIP() << "inetutils-telnetd is not installed";
    telnetd_ = StartTelnetd(Home(), kLoginScript.c_str());
    ASSERT_TRUE(telnetd_->Started());
  }
  void TearDown() override {
    TerminalSessionTest::TearDown();
    telnetd_.reset();
  }

  // Starts a session on the configuration "terminal" for the port.
  void Start(uint16_t port, const std::string& telnetSettings) {
    WriteConfig("terminal", port, telnetSettings);
    session_ = StartSession("terminal");
  }
  int32_t ConnectState() { return TerminalSessionTest::ConnectState(session_); }
  std::u16string Row(int32_t row, CellAttr* attributes = nullptr) {
    return TerminalSessionTest::Row(session_, row, attributes);
  }
  bool ScreenShows(const std::u16string& text) { return TerminalSessionTest::ScreenShows(session_, text); }
  void Type(const std::u16string& text) { TerminalSessionTest::Type(session_, text); }
  std::string Screen() { return TerminalSessionTest::Screen(session_); }

  void RunTerminal(uint16_t port, const std::string& settings) {
    ASSERT_NO_FATAL_FAILURE(Start(port, settings));
    ASSERT_EQ(commConnect(session_), TE_OK);
    ASSERT_TRUE(kerneltest::PumpUntil([&] { return ConnectState() == 1; }));
    EXPECT_TRUE(ScreenShows(u"READY")) << Screen();
    Type(u"typed text\r");
    EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
    // termvt announces itself as a VT420 of 24 rows and 80 columns.
    EXPECT_TRUE(ScreenShows(u"TERM=vt420")) << Screen();
    EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
    Type(u"\r");
    EXPECT_TRUE(ScreenShows(u"END")) << Screen();
    EXPECT_EQ(Row(10), u"                    PLACED") << Screen();
    CellAttr attributes[80];
    EXPECT_EQ(Row(12, attributes), u"     plain BOLD");
    EXPECT_FALSE(attributes[5] == attributes[11]);
    EXPECT_TRUE(attributes[11] == attributes[14]);
    EXPECT_EQ(Row(0), u"");
    // The host ends the session: the connection closes, the state follows.
    Type(u"\r");
    EXPECT_TRUE(kerneltest::PumpUntil([&] { return ConnectState() == 0; }));
    EXPECT_TRUE(ScreenShows(u"Connection closed by foreign host")) << Screen();
    const std::vector<kerneltest::DeliveredEvent>& events = connectEvents.events;
    EXPECT_TRUE(kerneltest::PumpUntil(
        [&] { return !events.empty() && events.back().id == NEV_CONNECT && events.back().wParam == 0; }));
    bool sawConnected = false;
    for (const kerneltest::DeliveredEvent& event : events) sawConnected |= event.wParam == 1;
    EXPECT_TRUE(sawConnected);
  }

  // A host program that connects on the configuration and returns from main
  // without shutting anything down ends as cleanly as one that does.
  void ExitWithoutShutdown(uint16_t port, const std::string& settings) {
    WriteConfig("terminal", port, settings);
    ExpectCleanExitWithoutShutdown(QL_HOST_EXIT_PEER, "terminal", "READY");
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  uint64_t session_ = 0;
};

TEST_F(TerminalTest, PlainTelnet) { RunTerminal(telnetd_->Port(), ""); }

TEST_F(TerminalTest, OverTls) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  const TlsFront front(Home(), telnetd_->Port());
  ASSERT_TRUE(front.Listening());
  // The default protocol settings are enough.
  RunTerminal(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

// A user whose home holds characters outside Latin-1: the configuration and
// the known-hosts path beside it are found, and the session runs over TLS.
TEST_F(TerminalTest, OverTlsFromAHomeOutsideLatin1) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  configHome = "\u0130lknur \u0416\u0435\u043d\u044f/.config";
  Home().SetVariable("XDG_CONFIG_HOME", Home().Path(configHome));
  const TlsFront front(Home(), telnetd_->Port());
  ASSERT_TRUE(front.Listening());
  RunTerminal(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

// The path a user takes: a configuration with AutoConnect on (the default)
// connects when the session starts, without CommConnect.
TEST_F(TerminalTest, SessionStartedFromAFileConnectsByItself) {
  ASSERT_NO_FATAL_FAILURE(Start(telnetd_->Port(), ""));
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"READY")) << Screen();
}

// The host learns the terminal's size when the connection opens, and again
// whenever the host program changes it.
TEST_F(TerminalTest, TheHostSeesTheDisplaySizeAndItsChanges) {
  telnetd_ = StartTelnetd(Home(), kResizeLoginScript.c_str());
  ASSERT_TRUE(telnetd_->Started());
  ASSERT_NO_FATAL_FAILURE(Start(telnetd_->Port(), ""));
  ASSERT_TRUE(kerneltest::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  const int32_t columns = 132;
  ASSERT_EQ(api.PropSetValueW(session_, u"emulation.num_cols", kPropInteger, &columns), TE_OK);
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"RESIZED=24 132")) << Screen();
}

TEST_F(TerminalTest, HostProgramReturningFromMainWithAPlainConnectionEndsCleanly) {
  ExitWithoutShutdown(telnetd_->Port(), "");
}

TEST_F(TerminalTest, HostProgramReturningFromMainWithATlsConnectionEndsCleanly) {
  if (ql::testing::FindProgram("socat").empty()) GTEST_SKIP() << "socat is not installed";
  const TlsFront front(Home(), telnetd_->Port());
  ASSERT_TRUE(front.Listening());
  ExitWithoutShutdown(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

}  // namespace
}  // namespace telnettest
