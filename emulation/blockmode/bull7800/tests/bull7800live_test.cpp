// The BULL7800 end to end, as a host program runs it: qln4core.so with
// telnet.dll and bull7800.dll against inetutils telnetd on 127.0.0.1. The
// host sees the terminal type bullBULL7800 (in lower case, as telnetd
// passes it on) and, once the window size has
// arrived, 24 rows of 80 columns; its text lands on the page, and what is
// typed reaches it.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "bull7800/bull7800keys.h"
#include "api/telnetcodes.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"
#include "testing/tn3270host.h"
#include "text/utf16.h"

namespace ql::bull::test {
namespace {

class Bull7800LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Bull7800LiveTest() : TelnetTerminalTest({"bull7800.dll", "Bull BULL7800", "bullBULL7800"}) {}
};

// The host writes plain text on one row.
const std::string kLoginScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '[TERM=%s] READY ' \"$TERM\"\n"
    "IFS= read -r line\n"
    "printf '[SIZE=%s] [LINE=%s] END' \"$(stty size)\" \"$line\"\n"
    "IFS= read -r done\n";

// What the screen shows between "[NAME=" and "]".
std::string Reported(const std::string& screen, const std::string& name) {
  const size_t at = screen.find("[" + name + "=");
  if (at == std::string::npos) return "(none)";
  const size_t from = at + name.size() + 2;
  return screen.substr(from, screen.find(']', from) - from);
}

TEST_F(Bull7800LiveTest, TheHostSeesBullBULL7800AndAWindowOf24By80) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  // telnetd gives the host the type in lower case.
  EXPECT_EQ(Reported(Screen(), "TERM"), "bullbull7800") << Screen();
  Type(u"typed\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Reported(Screen(), "SIZE"), "24 80") << Screen();
  EXPECT_EQ(Reported(Screen(), "LINE"), "typed") << Screen();
  Type(u"\r");
}

// The host draws with the vip entry: no terminfo entry carries the module's
// own name, so the login script names it. The module runs on its stored
// defaults, so that where one contradicts the entry it shows: the entry's
// line-drawing letters for the upper corners are the terminal's symbol
// characters, drawn blinking. Then the host echoes, as in character mode
// with echoplex the typed text is shown only by the host's echo.
const std::string kDrawingScript = ql::testing::EntryLoginScript("vip") +
                                   "stty echo\n"
                                   "T cup 12 0; printf 'ECHO>'\n"
                                   "IFS= read -r echoed\n"
                                   "stty -echo\n"
                                   "T cup 14 0; printf 'GOT=%s END' \"$echoed\"\n"
                                   "IFS= read -r done\n";

TEST_F(Bull7800LiveTest, TheHostDrawsWithTheVipEntryAndReadsF1AndTheEcho) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kDrawingScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(3), u"TERM=bullbull7800") << Screen();
  // F1 sends ESC "0" (the entry's kf1); Return ends the host's line.
  PressKey(kKeyF1);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=1b30") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), u"  \uE35E\u2500\uE200") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[80];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  EXPECT_EQ(attributes[0].flags & kCellReverse, kCellReverse);
  EXPECT_EQ(attributes[9].flags & kCellReverse, 0u);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"ECHO>")) << Screen();
  Type(u"hello\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(12), u"ECHO>hello") << "the host's echo" << Screen();
  EXPECT_EQ(Row(14), u"GOT=hello END") << Screen();
  // The status row: the message, character mode with echoplex.
  EXPECT_EQ(Row(24).substr(0, 5), u"READY") << Screen();
  EXPECT_EQ(Row(24).substr(39, 4), u"ECHO") << Screen();
  Type(u"\r");
}

// A host that agrees the end of record, as block-mode hosts do: each reply
// leaves as one record, the status reply's ten characters and IAC EOR, and
// only once the host has closed its block.
TEST_F(Bull7800LiveTest, TheStatusReplyLeavesAsOneRecordAtTheEndOfTheHostsBlock) {
  using ql::testing::HostStep;
  std::vector<HostStep> script = ql::testing::tn3270::Tn3270Negotiation("bullBULL7800");
  script.push_back(HostStep::Send("\x02\x05"));
  script.push_back(HostStep::Wait(300));
  script.push_back(HostStep::Send("\x03"));
  script.push_back(HostStep::Expect("730G   PK\x03"));
  script.push_back(HostStep::Expect(std::string{static_cast<char>(IAC), static_cast<char>(EOR)}));
  ql::testing::ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  // Binary both ways, which the telnet session agrees when set.
  ASSERT_NO_FATAL_FAILURE(Start(host.Port(), "Binary=1\r\n"));
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); })) << host.Transcript();
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

}  // namespace
}  // namespace ql::bull::test
