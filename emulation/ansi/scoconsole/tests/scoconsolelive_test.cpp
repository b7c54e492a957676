// The SCO console end to end, as a host program runs it: qln4core.so with
// telnet.dll and scoconsole.dll against inetutils telnetd on 127.0.0.1. The
// host sees the type "ansi" and 24 rows of 80 columns and draws with the
// "ansi" entry; a host drawing with the "scoansi" entry lands where it
// should; keys arrive as the console sends them.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "scoconsole/scoconsoletables.h"
#include "terminalhosttest.h"

namespace ql::scoconsole::test {
namespace {

class ScoConsoleLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  ScoConsoleLiveTest() : TelnetTerminalTest({"scoconsole.dll", "SCO console", "ansi"}) {}
};

TEST_F(ScoConsoleLiveTest, TheHostDrawsItsScreenAndGetsTheTypedText) { RunTerminal(TelnetdPort(), ""); }

// A screen drawn with the console's own entry: an address, box corners in
// the alternate characters (l q k as the entry sends them), a colour, and
// the invisible cursor.
const std::string kScoScreenLoginScript =
    "#!/bin/sh\n"
    "T='tput -Tscoansi'\n"
    "$T clear\n"
    "$T cup 4 10; printf 'SCO'\n"
    "$T cup 5 0; $T smacs; printf 'ZD?'; $T rmacs; printf 'q'\n"
    "$T cup 6 0; printf 'plain '; $T setaf 1; printf 'RED'; $T sgr0\n"
    "$T cup 7 0; $T rev; printf 'REV'; $T sgr0\n"
    "$T civis; $T cup 9 0; printf 'DRAWN'\n"
    "IFS= read -r done\n";

TEST_F(ScoConsoleLiveTest, TheHostDrawsWithTheConsolesEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kScoScreenLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(4), u"          SCO") << Screen();
  EXPECT_EQ(Row(5), u"\u250C\u2500\u2510q") << Screen();
  CellAttr colours[kColumns];
  EXPECT_EQ(Row(6, colours), u"plain RED") << Screen();
  EXPECT_FALSE(colours[0] == colours[6]);
  EXPECT_EQ(colours[6].colour2, 4) << "ANSI red is palette index 4";
  CellAttr reverse[kColumns];
  EXPECT_EQ(Row(7, reverse), u"REV");
  EXPECT_EQ(reverse[0].flags & kCellReverse, kCellReverse);
  EXPECT_EQ(Row(0), u"");
  Type(u"\r");
}

// The host's report of the bytes of the line the keys make, in hex.
const std::string kKeysLoginScript =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r keys\n"
    "echo \"KEYS=$(printf '%s' \"$keys\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "IFS= read -r done\n";

TEST_F(ScoConsoleLiveTest, KeysArriveAsTheHostExpectsThem) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kKeysLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  PressKey(kKeyUpArrow);
  PressKey(kKeyShiftTab);
  Type(u"x\r");
  EXPECT_TRUE(ScreenShows(u"KEYS=1b5b4d1b5b411b5b5a78")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::scoconsole::test
