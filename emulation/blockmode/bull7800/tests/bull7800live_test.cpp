// The BULL7800 end to end, as a host program runs it: qln4core.so with
// telnet.dll and bull7800.dll against inetutils telnetd on 127.0.0.1. The
// host sees the terminal type bullBULL7800 (in lower case, as telnetd
// passes it on) and, once the window size has
// arrived, 24 rows of 80 columns; its text lands on the page, and what is
// typed reaches it.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::bull::test {
namespace {

class Bull7800LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Bull7800LiveTest() : TelnetTerminalTest({"bull7800.dll", "Bull BULL7800", "bullBULL7800"}) {}
};

// The module does not yet take the host's line controls, so the host writes
// plain text on one row.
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

}  // namespace
}  // namespace ql::bull::test
