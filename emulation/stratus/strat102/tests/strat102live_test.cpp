// The STRAT102 end to end, as a host program runs it: qln4core.so with
// telnet.so and strat102.so against inetutils telnetd on 127.0.0.1. In the
// TeleVideo 950 identity the host sees TERM=tvi950 and draws with the
// system's tvi950 entry; in its own identity TERM=strat102, for which no
// entry exists, and the host draws with the terminal's own sequences. The
// module is otherwise on its stored defaults, so a default that contradicts
// the entry shows.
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

class Strat102LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  explicit Strat102LiveTest(std::string terminalType)
      : TelnetTerminalTest({"strat102.dll", "Stratus STRAT102", std::move(terminalType)}) {}
  static std::string Settings(int32_t compatMode) { return "[]\r\nCompatMode=" + std::to_string(compatMode) + "\r\n"; }
};

class Strat102Tvi950LiveTest : public Strat102LiveTest {
 protected:
  Strat102Tvi950LiveTest() : Strat102LiveTest("tvi950") {}
};

// The entry's drawing with reverse and underlined text (each attribute
// taking a cell, xmc#1), then the identity and the page read back.
std::string Tvi950Script() {
  return ql::testing::EntryLoginScript("tvi950", "T cup 9 0; T rev; printf 'REV'; T sgr0; printf ' '; T smul; "
                                                 "printf 'UL'; T rmul\n") +
         "printf '\\033M'; IFS= read -r id\n"
         "T cup 12 0; printf 'ID=[%s]' \"$id\"; T cup 13 0; printf 'IDREAD'\n"
         "IFS= read -r go\n"
         "T clear; printf 'PAGE TEXT'; printf '\\0337'\n"
         "IFS= read -r page\n"
         "T cup 3 0; printf 'BACK=[%s]' \"$(printf '%s' \"$page\" | tr -c '[:print:]' '.')\"\n"
         "T cup 5 0; printf 'END'\n"
         "IFS= read -r done\n";
}

TEST_F(Strat102Tvi950LiveTest, TheHostDrawsWithTheEntryAndReadsKeysIdentityAndPage) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(Tvi950Script()));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(1)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(Shown(2)), u"KEY=0140") << "SOH \"@\", and the CR ends the line";
  EXPECT_EQ(Row(Shown(3)), u"TERM=tvi950") << Screen();
  EXPECT_EQ(Row(Shown(4)), u"SIZE=24 80") << Screen();
  // The entry's rmacs is ESC "%" "%", which tput sends as it stands: the
  // second "%" is text after graphics mode ends.
  EXPECT_EQ(Row(Shown(6)), u"  \u250c\u2500\u2510%") << Screen();
  EXPECT_EQ(Row(Shown(7)), u"  \u2514\u2500\u2518%") << Screen();
  CellAttr attributes[kColumns];
  const std::u16string standout = Row(Shown(8), attributes);
  const size_t at = standout.find(u"STANDOUT");
  ASSERT_NE(at, std::u16string::npos) << Screen();
  EXPECT_EQ(attributes[at].flags & kCellReverse, kCellReverse);
  const std::u16string drawn = Row(Shown(9), attributes);
  const size_t reverse = drawn.find(u"REV");
  const size_t underlined = drawn.find(u"UL");
  ASSERT_NE(reverse, std::u16string::npos) << Screen();
  ASSERT_NE(underlined, std::u16string::npos) << Screen();
  EXPECT_EQ(attributes[reverse].flags & kCellReverse, kCellReverse);
  EXPECT_EQ(attributes[underlined].flags & kCellUnderline, kCellUnderline);
  EXPECT_EQ(attributes[underlined].flags & kCellReverse, 0u);

  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"IDREAD")) << Screen();
  EXPECT_EQ(Row(Shown(12)), u"ID=[950 R.0,1]") << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(Shown(3)), u"BACK=[PAGE TEXT ]") << "the page up to the cursor, ended by CR";
  Type(u"\r");
}

class Strat102OwnLiveTest : public Strat102LiveTest {
 protected:
  Strat102OwnLiveTest() : Strat102LiveTest("strat102") {}
};

// No terminfo entry has the terminal's own name: the host writes its
// sequences itself (clear ESC *, address ESC = r c, graphics ESC $ / %).
constexpr char kOwnScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033*\\033=# TERM=%s\\033=! READY' \"$TERM\"\n"
    "IFS= read -r line\n"
    "printf '\\033=$ SIZE=%s' \"$(stty size)\"\n"
    "printf '\\033=& \\033$FKG\\033%%\\033=( DRAWN'\n"
    "printf '\\033M'; IFS= read -r id\n"
    "printf '\\033=* ID=[%s]' \"$id\"\n"
    "IFS= read -r done\n";

TEST_F(Strat102OwnLiveTest, TheHostSeesTheOwnTypeAndDrawsWithTheOwnSequences) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kOwnScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(0)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(Shown(3)), u"TERM=strat102") << Screen();
  Type(u"typed\r");
  ASSERT_TRUE(ScreenShows(u"ID=[STRAT102 1.0,2]")) << Screen();
  EXPECT_EQ(Row(Shown(4)), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(Shown(6)), u"\u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(Shown(8)), u"DRAWN") << Screen();
  Type(u"\r");
}

// The host programs F1 (mode 1: sent) and F2 (mode 2: run on the terminal,
// here ESC 7, which sends the page to the cursor); what each brings back is
// shown.
constexpr char kProgrammedKeysScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033*\\033|11hello\\r\\031\\033=! READY'\n"
    "IFS= read -r line\n"
    "printf '\\033=# F1=[%s]' \"$line\"\n"
    "printf '\\033|22\\0337\\031\\033=  PAGE'\n"
    "IFS= read -r page\n"
    "printf '\\033=$ F2=[%s]\\033=& END' \"$page\"\n"
    "IFS= read -r done\n";

TEST_F(Strat102OwnLiveTest, KeysTheHostProgramsBringTheirTextAndThePageBack) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kProgrammedKeysScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(0)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"F1=[hello]")) << Screen();
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(Shown(0)) == u"PAGE"; })) << Screen();
  PressKey(kKeyF1 + 1);
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(Shown(4)), u"F2=[PAGE ]") << "the page to the cursor, ended by CR";
  Type(u"\r");
}

}  // namespace
}  // namespace ql::stratus::test
