// The Wyse module end to end, as a host program runs it: qln4core.so with
// telnet.dll and wyse.dll against inetutils telnetd on 127.0.0.1. The host
// sees the terminal type of the configured personality and the module's
// size, and what is typed reaches it.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::wyse::test {
namespace {

class WyseLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  WyseLiveTest() : TelnetTerminalTest({"wyse.dll", "Wyse", "wyse60"}) {}
};

TEST_F(WyseLiveTest, TheHostSeesWyse60AndTheSizeAndGetsWhatIsTyped) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::kReportingLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=wyse60")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::wyse::test
