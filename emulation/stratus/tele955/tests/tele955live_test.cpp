// The TeleVideo 955 end to end, as a host program runs it: qln4core.so with
// telnet.so and tele955.so against inetutils telnetd on 127.0.0.1. The host
// sees TERM=tele955, which has no terminfo entry, and draws with the
// system's tvi955 entry.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "stratus/stratuskeys.h"
#include "terminalhosttest.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

// The upper information line is the kernel's row 0: host row r is row r + 1.
int32_t Shown(int32_t hostRow) { return hostRow + 1; }

class Tele955LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Tele955LiveTest() : TelnetTerminalTest({"tele955.dll", "TeleVideo 955", "tele955"}) {}
};

std::string Tvi955Script() {
  return ql::testing::EntryLoginScript("tvi955", "T cup 9 0; T rev; printf 'REV'; T sgr0; printf ' plain'\n") +
         "printf '\\033M'; IFS= read -r id\n"
         "T cup 12 0; printf 'ID=[%s]' \"$id\"; T cup 13 0; printf 'IDREAD'\n"
         "IFS= read -r done\n";
}

TEST_F(Tele955LiveTest, TheHostDrawsWithTheTvi955EntryAndReadsTheKeyAndTheIdentity) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(Tvi955Script()));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), "[]\r\n"));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(Shown(3)), u"TERM=tele955") << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(Shown(2)), u"KEY=0140") << "the entry's kf1, SOH @, and the CR ends the line";
  EXPECT_EQ(Row(Shown(4)), u"SIZE=24 80") << "the size read after the first typed line";
  EXPECT_EQ(Row(Shown(6)), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(Shown(7)), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  const std::u16string drawn = Row(Shown(9), attributes);
  EXPECT_EQ(drawn, u" REV  plain") << "rev and sgr0 each take a cell";
  ASSERT_EQ(drawn.size(), 11u) << Screen();
  EXPECT_EQ(attributes[1].flags & kCellReverse, kCellReverse);
  EXPECT_EQ(attributes[6].flags & kCellReverse, 0u);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"IDREAD")) << Screen();
  EXPECT_EQ(Row(Shown(12)), u"ID=[955 R.0,1]") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::stratus::test
