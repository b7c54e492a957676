// The ANSI console end to end, as a host program runs it: qln4core.so with
// telnet.dll and ansi.dll against inetutils telnetd on 127.0.0.1. The host
// sees the type "ansi" and 24 rows of 80 columns, a screen tput draws from
// the "ansi" entry lands where it should, and typed text and keys arrive.
#include <gtest/gtest.h>

#include <string>

#include "ansi/ansitables.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::ansi::test {
namespace {

class AnsiLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  AnsiLiveTest() : TelnetTerminalTest({"ansi.dll", "ANSI", "ansi"}) {}
};

TEST_F(AnsiLiveTest, TheHostDrawsItsScreenAndGetsTheTypedText) { RunTerminal(TelnetdPort(), ""); }

// What full-screen programs send: the erase below the cursor, extended
// colours.
TEST_F(AnsiLiveTest, TheHostDrawsWithTheEntrysSequences) { RunHostScreen(kRows); }

// The host's report of the bytes of the line the keys make, in hex.
const std::string kKeysLoginScript =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r keys\n"
    "echo \"KEYS=$(printf '%s' \"$keys\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "IFS= read -r done\n";

TEST_F(AnsiLiveTest, KeysArriveAsTheHostExpectsThem) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kKeysLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyUpArrow);
  PressKey(kKeyF1);
  PressKey(kKeyShiftTab);
  Type(u"x\r");
  EXPECT_TRUE(ScreenShows(u"KEYS=1b5b411b4f501b5b5a78")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::ansi::test
