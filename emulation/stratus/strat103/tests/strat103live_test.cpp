// The STRAT103 end to end, as a host program runs it: qln4core.so with
// telnet.so and strat103.so against inetutils telnetd on 127.0.0.1, once
// per identity. In the TeleVideo 950 identity the host sees TERM=tvi950
// and draws with the system's tvi950 entry; in its own TERM=strat103, for
// which no entry exists, and the host writes the terminal's own sequences.
// The screen starts at the display's first row: host row r is row r, the
// user line row 24.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

constexpr int32_t kF1 = 45;
constexpr int32_t kUserLineRow = 24;

class Strat103LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  explicit Strat103LiveTest(std::string terminalType)
      : TelnetTerminalTest({"strat103.dll", "Stratus STRAT103", std::move(terminalType)}) {}
  static std::string Settings(int32_t compatMode) { return "[]\r\nCompatMode=" + std::to_string(compatMode) + "\r\n"; }
};

class Strat103Tvi950LiveTest : public Strat103LiveTest {
 protected:
  Strat103Tvi950LiveTest() : Strat103LiveTest("tvi950") {}
};

std::string Tvi950Script() {
  return ql::testing::EntryLoginScript("tvi950", "") +
         "printf '\\033M'; IFS= read -r id\n"
         "T cup 12 0; printf 'ID=[%s]' \"$id\"; T cup 13 0; printf 'IDREAD'\n"
         "IFS= read -r done\n";
}

TEST_F(Strat103Tvi950LiveTest, TheHostDrawsWithTheEntryAndReadsTheKeyAndTheIdentity) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(Tvi950Script()));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(1)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=0120") << "SOH space, and the CR ends the line";
  EXPECT_EQ(Row(3), u"TERM=tvi950") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510%") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518%") << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"IDREAD")) << Screen();
  EXPECT_EQ(Row(12), u"ID=[950 R.0,1]") << Screen();
  Type(u"\r");
}

class Strat103OwnLiveTest : public Strat103LiveTest {
 protected:
  Strat103OwnLiveTest() : Strat103LiveTest("strat103") {}
};

// The terminal's own sequences: clear ESC *, address ESC = r c, the user
// line ESC f ... CR.
constexpr char kOwnScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033*\\033=# TERM=%s\\033=! READY' \"$TERM\"\n"
    "IFS= read -r line\n"
    "printf '\\033=$ SIZE=%s' \"$(stty size)\"\n"
    "printf '\\033M'; IFS= read -r id\n"
    "printf '\\033=* ID=[%s]' \"$id\"\n"
    "printf '\\033fHOST LINE\\r\\033=, DONE'\n"
    "IFS= read -r done\n";

TEST_F(Strat103OwnLiveTest, TheHostSeesTheOwnTypeIdentityAndUserLine) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kOwnScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(0)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(3), u"TERM=strat103") << Screen();
  Type(u"typed\r");
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << "the size read after the first typed line";
  EXPECT_EQ(Row(10), u"ID=[STRAT103 1.06    3]") << Screen();
  EXPECT_EQ(Row(kUserLineRow), u" HOST LINE") << "the user line, the last display row but one";
  Type(u"\r");
}

}  // namespace
}  // namespace ql::stratus::test
