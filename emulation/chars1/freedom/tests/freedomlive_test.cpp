// The Freedom terminal end to end, as a host program runs it: qln4core.so
// with telnet.dll and freedom.dll against inetutils telnetd on 127.0.0.1.
// The host sees the type "freedom100" and the module's 25 rows; a screen
// tput draws from the "freedom100" entry lands where it should, the
// entry's status-line capabilities load the user line on the 25th row.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::freedom::test {
namespace {

class FreedomLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  FreedomLiveTest() : TelnetTerminalTest({"freedom.dll", "Freedom One", "freedom100"}) {}
};

// Every report is placed with cup: line ends are the next issue's.
const std::string kFreedomLoginScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "T() { tput -Tfreedom100 \"$@\"; }\n"
    "T cup 1 0; printf 'READY'\n"
    "IFS= read -r line\n"
    "T cup 2 0; printf 'GOT=%s' \"$line\"\n"
    "T cup 3 0; printf 'TERM=%s' \"$TERM\"\n"
    "T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
    "T cup 6 10; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T tsl; printf 'HOST LINE'; T fsl\n"
    "T cup 8 0; printf 'END'\n"
    "IFS= read -r done\n";

TEST_F(FreedomLiveTest, TheHostSeesFreedom100AndDrawsWithItsEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kFreedomLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(2), u"GOT=typed text") << Screen();
  EXPECT_EQ(Row(3), u"TERM=freedom100") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=25 80") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(6, attributes), u"          STANDOUT plain") << Screen();
  const uint32_t standout = attributes[10].flags;
  const uint32_t plain = attributes[19].flags;
  EXPECT_EQ(standout, 0x10u);
  EXPECT_EQ(plain, 0u);
  EXPECT_EQ(Row(24).substr(0, 9), u"HOST LINE") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::freedom::test
