// The PT250 end to end, as a host program runs it: qln4core.so with
// telnet.dll and prime250.dll against inetutils telnetd on 127.0.0.1. The
// host sees TERM=prime250 and the size, draws with the terminal's own
// entry (named pt250), receives the cursor-up key as the entry's kcuu1 and
// reads the cursor and status reports back.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "kernelhost.h"
#include "prime250/prime250tables.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::prime250::test {
namespace {

// After the entry's standard drawing: an underlined word, then the
// reports read in raw mode and shown with their ESCs dropped.
const std::string kLoginScript =
    ql::testing::EntryLoginScript("pt250", "T cup 9 0; T smul; printf 'UNDER'; T rmul; printf ' after'\n") +
    "stty raw -echo\n"
    "printf '\\033[4;13H\\033[6n'\n"
    "cursor=$(dd bs=1 count=8 2>/dev/null)\n"
    "printf '\\033P\\033\\134'\n"
    "status=$(dd bs=1 count=20 2>/dev/null)\n"
    "stty sane -echo\n"
    "T cup 12 0; printf 'R=%s' \"$(printf '%s' \"$cursor\" | tr -d '\\033')\"\n"
    "T cup 13 0; printf 'S=%s' \"$(printf '%s' \"$status\" | tr -d '\\033')\"\n"
    "T cup 14 0; printf 'DONE'\n"
    "IFS= read -r done\n";

class Prime250LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Prime250LiveTest() : TelnetTerminalTest({"prime250.dll", "Prime PRIME250 (Char mode)", "prime250"}) {}
};

TEST_F(Prime250LiveTest, TheHostDrawsWithTheEntryAndReadsTheReports) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(3), u"TERM=prime250") << Screen();
  PressKey(kKeyUpArrow);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=1b5b41") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  // The entry has no smso: the standout line is plain; smul underlines.
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  uint32_t flags[] = {attributes[0].flags, attributes[9].flags};
  EXPECT_EQ(flags[0], 0u);
  EXPECT_EQ(flags[1], 0u);
  EXPECT_EQ(Row(9, attributes), u"UNDER after") << Screen();
  flags[0] = attributes[0].flags;
  flags[1] = attributes[6].flags;
  EXPECT_EQ(flags[0], kCellUnderline);
  EXPECT_EQ(flags[1], 0u);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(12), u"R=[04;13R") << Screen();
  const std::u16string status = Row(13);
  EXPECT_EQ(status.substr(0, 13), u"S=P! ~L&~..8~") << Screen();
  EXPECT_EQ(status.substr(status.size() - 6), u"~ &~4\\") << Screen();
  // The status line below the 24 rows.
  EXPECT_EQ(Row(24).substr(0, 6), u"ONLINE") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::prime250::test
