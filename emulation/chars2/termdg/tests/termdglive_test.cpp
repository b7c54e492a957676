// The Data General end to end, as a host program runs it: qln4core.so with
// telnet.dll and termdg.dll against inetutils telnetd on 127.0.0.1. The
// module announces "dg" and its personality, which no terminfo entry
// carries, so each run names the host's own entry for its personality:
// d470-dg, d410-dg and d210-dg. Their cup writes a zero coordinate as
// 0x80, which the sessions take as NUL (null handling Single), as a session
// against such a host is set up.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "termdg/dgtables.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::termdg::test {
namespace {

struct Personality {
  int32_t number;
  // The entry the host draws with.
  std::string entry;
  // Whether the entry has the alternate characters of a box.
  bool box;
};

std::string TerminalType(int32_t personality) { return "dg" + std::to_string(personality); }

std::string Settings(int32_t personality) {
  return "[TermDG]\r\nDGpers=" + std::to_string(personality) + "\r\nNullHandlingX=1\r\n";
}

// Each personality against its entry: the host sees its terminal type and
// size, F1 reaches it as RS q, the entry's box and standout show.
class DgPersonalityLiveTest : public ql::testing::TelnetTerminalTest,
                              public ::testing::WithParamInterface<Personality> {
 protected:
  DgPersonalityLiveTest()
      : TelnetTerminalTest({"termdg.dll", "DG Emulation", TerminalType(GetParam().number)}) {}
};

TEST_P(DgPersonalityLiveTest, TheHostDrawsWithItsEntryAndReadsF1) {
  const Personality& personality = GetParam();
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::EntryLoginScript(personality.entry)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(personality.number)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=1e71") << "RS \"q\"\n" << Screen();
  EXPECT_EQ(Row(3), u"TERM=" + Utf8ToUtf16(TerminalType(personality.number))) << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  if (personality.box) {
    EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
    EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  }
  // The entries' smso is reverse and dim.
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  EXPECT_EQ(attributes[0].flags & (kCellReverse | kCellDim), kCellReverse | kCellDim);
  EXPECT_EQ(attributes[9].flags & (kCellReverse | kCellDim), 0u);
  Type(u"\r");
}

INSTANTIATE_TEST_SUITE_P(EachPersonality, DgPersonalityLiveTest,
                         ::testing::Values(Personality{470, "d470-dg", true}, Personality{410, "d410-dg", true},
                                           Personality{210, "d210-dg", false}),
                         [](const ::testing::TestParamInfo<Personality>& info) {
                           return TerminalType(info.param.number);
                         });

// The D470 switched to ANSI mode by the host's RS F @, which then draws
// with the d470 entry; F1 arrives as ESC [ 001 z.
constexpr char kAnsiScript[] =
    "#!/bin/sh\n"
    "stty -echo\n"
    "T() { tput -Td470 \"$@\"; }\n"
    "printf '\\036F@'\n"
    "T clear; T cup 1 0; printf 'ANSI READY'\n"
    "IFS= read -r key\n"
    "T cup 2 0; printf 'KEY=%s' \"$(printf '%s' \"$key\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "T cup 4 3; printf 'abcdef'; T cup 4 5; T dch 2; T cup 4 4; T el1\n"
    // The entry's acsc: l q k as ! + ", m q j as # + $.
    "T cup 6 2; T smacs; printf '!+\"'; T rmacs\n"
    "T cup 7 2; T smacs; printf '#+$'; T rmacs\n"
    "T cup 8 0; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T cup 10 0; printf 'DRAWN'\n"
    "IFS= read -r go\n";

class DgAnsiLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  DgAnsiLiveTest() : TelnetTerminalTest({"termdg.dll", "DG Emulation", TerminalType(470)}) {}
};

TEST_F(DgAnsiLiveTest, TheHostSwitchesToAnsiModeAndDrawsWithTheD470Entry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kAnsiScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings(470)));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"ANSI READY")) << Screen();
  PressKey(kKeyF1);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=1b5b3030317a") << "ESC [ 001 z\n" << Screen();
  // abcdef from column 3, "cd" deleted at column 5, the line erased up to
  // column 4.
  EXPECT_EQ(Row(4), u"     ef") << Screen();
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  EXPECT_NE(attributes[0].flags & kCellReverse, 0u);
  EXPECT_EQ(attributes[9].flags & kCellReverse, 0u);
  Type(u"\r");
}

}  // namespace
}  // namespace ql::termdg::test
