// The Prime25 end to end, as a host program runs it: qln4core.so with
// telnet.dll and prime25.dll against inetutils telnetd on 127.0.0.1. There
// is no terminfo entry for the terminal, so the host's script prints the
// terminal's own sequences with printf: the host sees TERM=prime25 and its
// size, draws with addressing, markers and protection, loads a label and a
// programmed key and a status message, and reads the cursor back.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "api/exports.h"
#include "api/records.h"
#include "kernelhost.h"
#include "prime25/prime25tables.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::prime25::test {
namespace {

// The first line typed lets telnetd's size arrive before stty reads it.
const std::string kLoginScript =
    "#!/bin/sh\n"
    "printf 'TERM=%s\\r\\n' \"$TERM\"\n"
    "IFS= read -r line\n"
    "printf '\\033*'\n"
    "printf '\\033Y  TERM=%s SIZE=%s' \"$TERM\" \"$(stty size)\"\n"
    "printf '\\033Y%%(PLACED'\n"
    "printf '\\033Y\\047 \\0330\\064REVERSE\\0330@plain'\n"
    "printf '\\033Y( \\033)Label:\\033(\\033Y(\\046\\033&field\\033\\047'\n"
    "printf '\\033z0HELP\\177\\033zALOGOUT\\177'\n"
    "printf '\\033FHOSTMSG\\r'\n"
    "printf '\\033Y) DONE'\n"
    "stty raw -echo\n"
    "printf '\\033c'\n"
    "report=$(dd bs=1 count=8 2>/dev/null)\n"
    "stty sane\n"
    "printf '\\033Y* R=%s' \"$report\"\n"
    "printf '\\033Y, '\n"
    "IFS= read -r key\n"
    "printf '\\033Y+ KEY=%s' \"$key\"\n"
    "IFS= read -r done\n";

class Prime25LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Prime25LiveTest() : TelnetTerminalTest({"prime25.dll", "PRIME25", "prime25"}) {}

  // A press or release of a PC key with the shift state after it, as the
  // terminal window passes it.
  void PcKey(uint16_t virtualKey, int32_t action, uint32_t shiftState) {
    const auto press = reinterpret_cast<decltype(&::KbdKeyPress)>(dlsym(api.Library(), "KbdKeyPress"));
    ASSERT_NE(press, nullptr);
    const KeyPressRecord record{virtualKey, -1, 0, action, shiftState};
    press(session_, &record, 1);
  }
};

TEST_F(Prime25LiveTest, TheHostDrawsLabelsStatusAndReadsTheCursor) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"TERM=prime25")) << Screen();
  Type(u"go\r");
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(0), u"TERM=prime25 SIZE=24 80") << Screen();
  EXPECT_EQ(Row(5), u"        PLACED") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(7, attributes), u" REVERSE plain") << Screen();
  // The record is packed: its flags are read out before they are compared.
  uint32_t flags[] = {attributes[1].flags, attributes[10].flags};
  EXPECT_EQ(flags[0], kCellReverse);
  EXPECT_EQ(flags[1], 0u);
  EXPECT_EQ(Row(8, attributes), u"Label:field") << Screen();
  flags[0] = attributes[0].flags;
  flags[1] = attributes[6].flags;
  EXPECT_EQ(flags[0], kCellDim);
  EXPECT_EQ(flags[1], 0u);
  ASSERT_TRUE(ScreenShows(u"R=009R004C")) << Screen();
  EXPECT_EQ(Row(24).substr(0, 4), u"HELP") << Screen();
  // The status line is drawn from the session's periodic notification.
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(25).find(u"HOSTMSG") != std::u16string::npos; })) << Screen();
  EXPECT_EQ(Row(25).find(u"CAPS"), std::u16string::npos);
  PcKey(0x14, 1, 0x08);
  PcKey(0x14, 2, 0x08);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(25).substr(0, 5) == u" CAPS"; })) << Screen();
  // F2 sends what the host programmed.
  PressKey(kKeyF2);
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"KEY=LOGOUT")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::prime25::test
