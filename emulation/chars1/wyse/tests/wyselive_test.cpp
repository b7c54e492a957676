// The Wyse module end to end, as a host program runs it: qln4core.so with
// telnet.dll and wyse.dll against inetutils telnetd on 127.0.0.1. The host
// sees the terminal type of the configured personality and the module's
// size, and what is typed reaches it; a host script's editing with the wy60
// entry lands where it should.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"
#include "wyse/wysekeys.h"

namespace ql::wyse::test {
namespace {

class WyseLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  WyseLiveTest() : TelnetTerminalTest({"wyse.dll", "Wyse", "wyse60"}) {}
};

TEST_F(WyseLiveTest, TheHostSeesWyse60AndTheSizeAndGetsWhatIsTyped) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::kReportingLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=wyse60")) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
  Type(u"\r");
}

// The host edits its screen with tput: addressing, character deletion,
// insert mode, line deletion and erase to the end of the line.
constexpr char kEditingScript[] =
    "#!/bin/sh\n"
    "T='tput -Twy60'\n"
    "$T clear\n"
    "$T cup 3 0; printf 'line three'\n"
    "$T cup 4 0; printf 'abcdef'; $T cup 4 2; $T dch1\n"
    "$T cup 5 0; printf 'ace'; $T cup 5 1; $T smir; printf 'b'; $T rmir\n"
    "$T cup 6 0; printf 'keep'; $T cup 7 0; printf 'gone'; $T cup 7 0; $T dl1\n"
    "$T cup 8 0; printf 'erase me'; $T cup 8 5; $T el\n"
    "$T cup 10 4; printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(WyseLiveTest, TheHostsEditingLandsWhereItShould) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kEditingScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"    DONE")) << Screen();
  // The status line is the kernel's first row: screen row r is row r + 1.
  EXPECT_EQ(Row(3 + 1), u"line three") << Screen();
  EXPECT_EQ(Row(4 + 1), u"abdef") << Screen();
  EXPECT_EQ(Row(5 + 1), u"abce") << Screen();
  EXPECT_EQ(Row(6 + 1), u"keep") << Screen();
  EXPECT_EQ(Row(7 + 1), u"") << Screen();
  EXPECT_EQ(Row(8 + 1), u"erase") << Screen();
  EXPECT_EQ(Row(10 + 1), u"    DONE") << Screen();
  Type(u"\r");
}

// The host asks for the cursor and for a line of its screen and reads the
// answers from its terminal.
constexpr char kReportScript[] =
    "#!/bin/sh\n"
    "T='tput -Twy60'\n"
    "$T clear\n"
    "stty raw -echo\n"
    "printf '\\033=)o\\033b'\n"
    "decimal=$(dd bs=1 count=8 2>/dev/null)\n"
    "stty sane -echo\n"
    "$T cup 2 0; printf 'hello'; $T cup 2 4; printf '\\033%s' 6\n"
    "IFS= read -r line\n"
    "$T cup 12 0; printf 'B=%s L=%s' \"$decimal\" \"$line\"\n"
    "$T cup 14 0; printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(WyseLiveTest, TheHostReadsTheCursorAndALineOfItsScreen) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kReportScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  EXPECT_EQ(Row(12 + 1), u"B=010R080C L=hello") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::wyse::test

namespace ql::wyse::test {
namespace {

// The host loads the status line's message field and a function-key label
// through the wy60 entry, after switching the Standard status line on: the
// label shows on the label row, and the message on the status row once the
// session's poll repaints it.
constexpr char kStatusScript[] =
    "#!/bin/sh\n"
    "T='tput -Twy60'\n"
    "$T clear\n"
    "printf '\\033`b'\n"
    "$T tsl; printf 'HOSTMSG'; $T fsl\n"
    "$T pln 1 'LBL1'\n"
    "$T cup 2 0; printf 'DONE'\n"
    "IFS= read -r line\n";

TEST_F(WyseLiveTest, TheHostsStatusMessageAndLabelShow) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kStatusScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  // The label line is the row after the status row and the 24 data rows.
  EXPECT_EQ(Row(25), u"LBL1") << Screen();
  EXPECT_EQ(Row(2 + 1), u"DONE") << Screen();
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(0).find(u"HOSTMSG") != std::u16string::npos; })) << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::wyse::test

namespace ql::wyse::test {
namespace {

// Each personality against the host's own terminfo entry: the host sees its
// terminal type; it draws a box with the entry's alternate character set,
// writes in standout and loads a label; F1 reaches it as SOH "@" CR; its
// ESC 7 brings the page's text back.
struct Personality {
  int32_t index;
  std::string terminalType;
};

class WysePersonalityLiveTest : public ql::testing::TelnetTerminalTest,
                                public ::testing::WithParamInterface<Personality> {
 protected:
  WysePersonalityLiveTest() : TelnetTerminalTest({"wyse.dll", "Wyse", GetParam().terminalType}) {}
  // The stored defaults but the personality: the wy60 entry's alternate
  // set is ESC c E, the secondary bank 1, whose Multinational set has the
  // box characters where the entry's acsc expects them.
  std::string Settings() const { return "[Wyse]\r\npersonality=" + std::to_string(GetParam().index) + "\r\n"; }
};

// The entry's own drawing with a label loaded, then the page read back.
std::string PersonalityScript(const std::string& entry) {
  return ql::testing::EntryLoginScript(entry, "T pln 1 'LBL1'\n") +
         "T clear; printf 'PAGE TEXT'; printf '\\0337'\n"
         "IFS= read -r page\n"
         "T cup 3 0; printf 'BACK=[%s]' \"$(printf '%s' \"$page\" | tr -c '[:print:]' '.')\"\n"
         "T cup 5 0; printf 'END'\n"
         "IFS= read -r done\n";
}

TEST_P(WysePersonalityLiveTest, TheHostDrawsWithItsEntryAndReadsKeysAndThePage) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(PersonalityScript(GetParam().terminalType)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  // Screen row r is the kernel's row r + 1, under the status row.
  EXPECT_EQ(Row(2 + 1), u"KEY=0140") << "SOH \"@\", and the CR ends the line";
  EXPECT_EQ(Row(3 + 1), u"TERM=" + Utf8ToUtf16(GetParam().terminalType)) << Screen();
  EXPECT_EQ(Row(4 + 1), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6 + 1), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7 + 1), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8 + 1, attributes).substr(0, 8), u"STANDOUT") << Screen();
  EXPECT_EQ(Row(25), u"LBL1") << Screen();
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Row(3 + 1).substr(0, 15), u"BACK=[PAGE TEXT") << Screen();
  Type(u"\r");
}

INSTANTIATE_TEST_SUITE_P(EachPersonality, WysePersonalityLiveTest,
                         ::testing::Values(Personality{0, "wyse50"}, Personality{1, "wyse60"},
                                           Personality{2, "wyse350"}),
                         [](const ::testing::TestParamInfo<Personality>& info) { return info.param.terminalType; });

}  // namespace
}  // namespace ql::wyse::test
