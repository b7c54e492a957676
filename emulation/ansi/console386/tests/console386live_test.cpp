// The Console386 console end to end, as a host program runs it: qln4core.so
// with telnet.dll and console386.dll against inetutils telnetd on
// 127.0.0.1. The standard run cannot serve: its host draws with tput for the
// announced type, and the system has no "console386" entry, so the host
// scripts here draw with the entry hosts use for this console, "at386".
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"

#include "console386/console386tables.h"
#include "kernelhost.h"
#include "terminalhosttest.h"

namespace ql::console386::test {
namespace {

class Console386LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Console386LiveTest() : TelnetTerminalTest({"console386.dll", "Console386 console", "console386"}) {}

  void Connect() {
    ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
    ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  }
};

// What the host was told, then a screen drawn from "at386" once a line is
// typed.
const std::string kAt386LoginScript =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r line\n"
    "echo \"GOT=$line\"\n"
    "echo \"TERM=$TERM\"\n"
    "echo \"SIZE=$(stty size)\"\n"
    "IFS= read -r next\n"
    "tput -Tat386 clear\n"
    "tput -Tat386 cup 10 20; printf 'PLACED'\n"
    "tput -Tat386 cup 12 5; printf 'plain '; tput -Tat386 bold; printf 'BOLD'; tput -Tat386 sgr0\n"
    "tput -Tat386 cup 20 0; tput -Tat386 hpa 7; printf 'END'\n"
    "IFS= read -r done\n";

TEST_F(Console386LiveTest, TheHostSeesTheTypeAndSizeAndDrawsFromAt386) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kAt386LoginScript));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=console386")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=25 80")) << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(10), u"                    PLACED") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(12, attributes), u"     plain BOLD") << Screen();
  EXPECT_FALSE(attributes[5] == attributes[11]);
  EXPECT_TRUE(attributes[11] == attributes[14]);
  EXPECT_EQ(Row(20), u"       END") << Screen();
  EXPECT_EQ(Row(0), u"");
  Type(u"\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 0; }));
}

// Standout, underline and a box from the entry's own capabilities, on a
// session of the stored defaults: standout reversed (black on white),
// underline a line under text of the colours in force, the box from acsc.
const std::string kRenditionsLoginScript =
    "#!/bin/sh\n"
    "T='tput -Tat386'\n"
    "acs() { $T acsc | awk -v c=\"$1\" '{for (i = 1; i < length($0); i += 2)"
    " if (substr($0, i, 1) == c) { printf \"%s\", substr($0, i + 1, 1); exit }}'; }\n"
    "$T clear\n"
    "$T cup 2 0; $T smso; printf 'STANDOUT'; $T rmso; printf ' plain'\n"
    "$T cup 3 0; $T rev; printf 'REVERSE'; $T sgr0; printf ' plain'\n"
    "$T cup 4 0; $T smul; printf 'UNDERLINE'; $T rmul; printf ' plain'\n"
    "$T cup 6 2; $T smacs; printf '%s%s%s' \"$(acs l)\" \"$(acs q)\" \"$(acs k)\"; $T rmacs\n"
    "$T cup 7 2; $T smacs; printf '%s%s%s' \"$(acs m)\" \"$(acs q)\" \"$(acs j)\"; $T rmacs\n"
    "$T cup 9 0; printf 'DONE'\n"
    "IFS= read -r done\n";

TEST_F(Console386LiveTest, StandoutReversesUnderlineUnderlinesAndBoxesDraw) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kRenditionsLoginScript));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  const CellAttr normal{0, 0, 15};
  const CellAttr reversed{kCellReverse, 0, 15};
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(2, attributes), u"STANDOUT plain") << Screen();
  EXPECT_TRUE(attributes[0] == reversed && attributes[7] == reversed);
  EXPECT_TRUE(attributes[9] == normal);
  EXPECT_EQ(Row(3, attributes), u"REVERSE plain") << Screen();
  EXPECT_TRUE(attributes[0] == reversed && attributes[8] == normal);
  EXPECT_EQ(Row(4, attributes), u"UNDERLINE plain") << Screen();
  EXPECT_TRUE(attributes[0] == (CellAttr{kCellUnderline, 0, 15}));
  EXPECT_TRUE(attributes[10] == normal);
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  Type(u"\r");
}

// The host asks for the screen and reads it back a line at a time: each row
// of 80 characters with LF and a NUL (which the shell drops).
const std::string kTransmissionLoginScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "tput -Tat386 clear\n"
    "printf 'first line\\r\\nsecond\\033[2i'\n"
    "i=0\n"
    "while [ $i -lt 25 ]; do\n"
    "  IFS= read -r row\n"
    "  i=$((i+1))\n"
    "  case $i in 1) one=$row;; 2) two=$row;; 25) last=$row;; esac\n"
    "done\n"
    "stty echo\n"
    "tput -Tat386 clear\n"
    "echo \"ONE=[$one]\" | sed 's/ *]$/]/'\n"
    "echo \"TWO=[$two]\" | sed 's/ *]$/]/'\n"
    "echo \"LAST=${#last}\"\n"
    "echo \"FIRSTLENGTH=${#one}\"\n"
    "echo DONE\n"
    "IFS= read -r done\n";

TEST_F(Console386LiveTest, ATransmittedScreenArrivesLineByLine) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kTransmissionLoginScript));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_TRUE(ScreenShows(u"ONE=[first line]")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TWO=[second]")) << Screen();
  EXPECT_TRUE(ScreenShows(u"LAST=80")) << Screen();
  EXPECT_TRUE(ScreenShows(u"FIRSTLENGTH=80")) << Screen();
  Type(u"\r");
}

// The bytes of the line the keys make, in hex.
const std::string kKeysLoginScript =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r keys\n"
    "echo \"KEYS=$(printf '%s' \"$keys\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "IFS= read -r done\n";

TEST_F(Console386LiveTest, KeysArriveAsTheHostExpectsThem) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kKeysLoginScript));
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyUpArrow);
  PressKey(kKeyF1);
  PressKey(kKeyShiftTab);
  Type(u"x\r");
  EXPECT_TRUE(ScreenShows(u"KEYS=1b5b411b4f501b5b5a78")) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::console386::test
