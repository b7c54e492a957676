// The first terminal end to end, as a host program runs it: qln4core.so
// starts a session whose configuration names telnet.dll and termvt.dll,
// connects to a real telnetd on 127.0.0.1 (running a small script instead
// of login), types with KbdTextW and reads the screen with DispReadDataW;
// plain, and over TLS through a socat front with the test authority.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "api/cellattr.h"
#include "api/events.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "kernelhosttest.h"
#include "platform/messages.h"
#include "telnetdpeer.h"
#include "testing/inetdspawner.h"
#include "text/utf16.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

// Pumps the kernel's messages until done() holds; false after 30 s.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ql::PumpMessages(10);
  }
  return true;
}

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

class TerminalTest : public kernel::test::KernelHostTest {
 protected:
  void SetUp() override {
    KernelHostTest::SetUp();
    if (ql::testing::FindProgram("/usr/sbin/telnetd").empty()) GTEST_SKIP() << "inetutils-telnetd is not installed";
    telnetd_ = StartTelnetd(Home(), kLoginScript.c_str());
    ASSERT_TRUE(telnetd_->Started());
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
    kbdTextW_ = reinterpret_cast<decltype(kbdTextW_)>(Export("KbdTextW"));
    dispReadDataW_ = reinterpret_cast<decltype(dispReadDataW_)>(Export("DispReadDataW"));
    commConnect_ = reinterpret_cast<decltype(commConnect_)>(Export("CommConnect"));
    commGetConnectState_ = reinterpret_cast<decltype(commGetConnectState_)>(Export("CommGetConnectState"));
    ASSERT_NE(kbdTextW_, nullptr);
    ASSERT_NE(dispReadDataW_, nullptr);
    ASSERT_NE(commConnect_, nullptr);
    ASSERT_NE(commGetConnectState_, nullptr);
  }
  void TearDown() override {
    KernelHostTest::TearDown();
    telnetd_.reset();
  }

  void* Export(const char* name) const;
  // Writes the configuration "terminal" with telnet.dll and termvt.dll on
  // the port, with further "Key=value" lines for the section "Telnet".
  void WriteConfig(uint16_t port, const std::string& telnetSettings) {
    const std::filesystem::path directory = Home().Path(configHome_ + "/Corvane/Quillon4");
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "terminal.qlc", std::ios::binary)
        << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\n"
        << "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" << port << "\r\n"
        << telnetSettings;
  }
  // Starts a session on that configuration.
  void Start(uint16_t port, const std::string& telnetSettings) {
    WriteConfig(port, telnetSettings);
    ASSERT_EQ(Initialise(), TE_OK);
    session_ = CreateSession();
    uint32_t registration = 0;
    ASSERT_EQ(api.RegisterEvent(session_, NEV_CONNECT, events_.UserData(), &kernel::test::EventRecorder::Handler,
                                &registration),
              TE_OK);
    ASSERT_EQ(api.SessionStartW(session_, u"terminal"), TE_OK);
  }
  int32_t ConnectState() {
    int32_t state = -1;
    return commGetConnectState_(session_, &state) == TE_OK ? state : -1;
  }
  std::u16string Row(int32_t row, CellAttr* attributes = nullptr) {
    char16_t cells[80] = {};
    CellAttr attrs[80] = {};
    uint64_t count = 0;
    if (dispReadDataW_(session_, row, 0, cells, attrs, 80, &count) != TE_OK) return u"?";
    if (attributes) std::copy(attrs, attrs + 80, attributes);
    std::u16string text(cells, std::min<uint64_t>(count, 80));
    for (char16_t& cell : text) {
      if (cell == 0) cell = u' ';
    }
    text.erase(text.find_last_not_of(u' ') + 1);
    return text;
  }
  // Whether a row of the screen holds the text within 30 seconds.
  bool ScreenShows(const std::u16string& text) {
    return PumpUntil([&] {
      for (int32_t row = 0; row < 24; ++row) {
        if (Row(row).find(text) != std::u16string::npos) return true;
      }
      return false;
    });
  }
  void Type(const std::u16string& text) { ASSERT_EQ(kbdTextW_(session_, text.c_str(), text.size()), TE_OK); }
  std::string Screen() {
    std::string all;
    for (int32_t row = 0; row < 24; ++row) all += ql::Utf16ToUtf8(Row(row)) + "\n";
    return all;
  }

  void RunTerminal(uint16_t port, const std::string& settings) {
    ASSERT_NO_FATAL_FAILURE(Start(port, settings));
    ASSERT_EQ(commConnect_(session_), TE_OK);
    ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 1; }));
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
    EXPECT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
    EXPECT_TRUE(ScreenShows(u"Connection closed by foreign host")) << Screen();
    EXPECT_TRUE(PumpUntil([&] {
      return !events_.events.empty() && events_.events.back().id == NEV_CONNECT && events_.events.back().wParam == 0;
    }));
    bool sawConnected = false;
    for (const kernel::test::DeliveredEvent& event : events_.events) sawConnected |= event.wParam == 1;
    EXPECT_TRUE(sawConnected);
  }

  // A host program that connects on the configuration and returns from main
  // without shutting anything down ends as cleanly as one that does.
  void ExitWithoutShutdown(uint16_t port, const std::string& settings) {
    WriteConfig(port, settings);
    ExpectCleanExitWithoutShutdown(QL_HOST_EXIT_PEER, "terminal", "READY");
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  // Where XDG_CONFIG_HOME points, within the home.
  std::string configHome_ = ".config";
  uint64_t session_ = 0;
  kernel::test::EventRecorder events_;
  decltype(&::KbdTextW) kbdTextW_ = nullptr;
  decltype(&::DispReadDataW) dispReadDataW_ = nullptr;
  decltype(&::CommConnect) commConnect_ = nullptr;
  decltype(&::CommGetConnectState) commGetConnectState_ = nullptr;
};

void* TerminalTest::Export(const char* name) const {
  return reinterpret_cast<void*>(dlsym(api.Library(), name));
}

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
  configHome_ = "\u0130lknur \u0416\u0435\u043d\u044f/.config";
  Home().SetVariable("XDG_CONFIG_HOME", Home().Path(configHome_));
  const TlsFront front(Home(), telnetd_->Port());
  ASSERT_TRUE(front.Listening());
  RunTerminal(front.Port(), "SSLEnabled=1\r\nStrictSecurity=1\r\n");
}

// The path a user takes: a configuration with AutoConnect on (the default)
// connects when the session starts, without CommConnect.
TEST_F(TerminalTest, SessionStartedFromAFileConnectsByItself) {
  ASSERT_NO_FATAL_FAILURE(Start(telnetd_->Port(), ""));
  EXPECT_TRUE(PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"READY")) << Screen();
}

// The host learns the terminal's size when the connection opens, and again
// whenever the host program changes it.
TEST_F(TerminalTest, TheHostSeesTheDisplaySizeAndItsChanges) {
  telnetd_ = StartTelnetd(Home(), kResizeLoginScript.c_str());
  ASSERT_TRUE(telnetd_->Started());
  ASSERT_NO_FATAL_FAILURE(Start(telnetd_->Port(), ""));
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 1; }));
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
}  // namespace ql::telnet::test
