// The IBM 3151 end to end, as a host program runs it: qln4core.so with
// telnet.dll and term3151.dll against inetutils telnetd on 127.0.0.1. The
// host sees the type IBM-3151 and 24 rows of 80 columns, and a screen that
// the ibm3151 terminfo entry draws lands where it should: its box of acsc
// characters after smacs, standout in reverse, bold by its ESC 4
// operation form, a field with its attribute cell, and an erase. A host in
// raw mode reads the replies to its questions and a read of a line. Each
// personality against its own entry: keys, the box, the cursor report and
// a Block-mode send.
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "term3151/term3151keys.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::term3151::test {
namespace {

class Term3151LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Term3151LiveTest() : TelnetTerminalTest({"term3151.dll", "IBM 3151", "IBM-3151"}) {}
};

// The host draws at once with the ibm3151 entry (the keyboard is not built
// yet, so nothing waits for a typed line), then waits for the session's
// end.
const std::string kIbm3151LoginScript =
    std::string("#!/bin/sh\n") + ql::testing::kWaitForWindowSize +
    "stty -echo\n"
    "T() { tput -Tibm3151 \"$@\"; }\n"
    "ACS=$(T acsc)\n"
    "acs() { printf '%s' \"$ACS\" | awk -v c=\"$1\" '{for (i = 1; i < length($0); i += 2)"
    " if (substr($0, i, 1) == c) { printf \"%s\", substr($0, i + 1, 1); exit }}'; }\n"
    "T clear; T cup 3 0; printf 'TERM=%s' \"$TERM\"; T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
    "T smacs; T cup 6 2; printf '%s%s%s' \"$(acs l)\" \"$(acs q)\" \"$(acs k)\"\n"
    "T cup 7 2; printf '%s%s%s' \"$(acs m)\" \"$(acs q)\" \"$(acs j)\"; T rmacs\n"
    "T cup 8 0; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n"
    "T cup 9 0; T bold; printf 'BOLD'; T sgr0; printf ' normal'\n"
    "T cup 11 0; printf 'erased text'; T cup 11 6; T el\n"
    "T cup 15 0; printf '\\0333BFIELD'; T cup 16 0; printf '\\0333@'\n"
    "T cup 20 0; printf 'DRAWN'\n"
    "IFS= read -r done\n";

TEST_F(Term3151LiveTest, TheHostSeesIbm3151AndDrawsWithItsEntry) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kIbm3151LoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  // telnetd gives the host the type in lower case.
  EXPECT_EQ(Row(3), u"TERM=ibm-3151") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), u"  \u250c\u2500\u2510") << Screen();
  EXPECT_EQ(Row(7), u"  \u2514\u2500\u2518") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  const uint32_t standout = attributes[0].flags;
  const uint32_t plain = attributes[9].flags;
  EXPECT_EQ(standout, 0x10u);
  EXPECT_EQ(plain, 0u);
  EXPECT_EQ(Row(9, attributes), u"BOLD normal") << Screen();
  const uint32_t bold = attributes[0].flags;
  const uint32_t normal = attributes[5].flags;
  EXPECT_EQ(bold, 0x04u);
  EXPECT_EQ(normal, 0u);
  EXPECT_EQ(Row(11), u"erased") << Screen();
  // The field's attribute cell is a blank cell; its text is underlined up
  // to the next field.
  EXPECT_EQ(Row(15, attributes), u" FIELD") << Screen();
  const uint32_t field = attributes[1].flags;
  EXPECT_EQ(field, 0x02u);
}

// The host asks its questions in raw mode and shows each reply's bytes in
// hexadecimal: the cursor address, a setup group, the cursor's line, and a
// group write that changes the turnaround character of the next reply.
const std::string kReportsLoginScript =
    "#!/bin/sh\n"
    "stty raw -echo\n"
    "ask() { printf \"$1\" >&2; dd bs=1 count=$2 2>/dev/null | od -An -tx1 | tr -s ' \\n' ' ' | sed 's/^ //;s/ $//'; }\n"
    "printf '\\033Y%s' '%*'; R=$(ask '\\0335' 5); printf '\\033Y! CPR=%s' \"$R\"\n"
    "R=$(ask '\\033$7' 8); printf '\\033Y\\042 GRP=%s' \"$R\"\n"
    "printf '\\033Y, LINE'; R=$(ask '\\033Y, \\033!8' 5); printf '\\033Y# READ=%s' \"$R\"\n"
    "printf '\\033$9\\056\\070\\061\\134'; R=$(ask '\\0336' 5); printf '\\033Y$ ETX=%s' \"$R\"\n"
    "printf '\\033Y4 DONE'\n"
    "IFS= read -r done\n";

TEST_F(Term3151LiveTest, TheHostReadsItsRepliesOverTelnet) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kReportsLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  // ESC 5 at row 5, column 10: ESC Y 0x25 0x2A CR.
  EXPECT_EQ(Row(1), u"CPR=1b 59 25 2a 0d") << Screen();
  EXPECT_EQ(Row(2), u"GRP=1b 24 37 2e 38 31 5d 0d") << Screen();
  EXPECT_EQ(Row(3), u"READ=4c 49 4e 45 0d") << Screen();
  EXPECT_EQ(Row(4), u"ETX=1b 36 20 40 03") << Screen();
}

// Each personality against the host's own terminfo entry (no entry carries
// the announced names): the host sees its TERM and size, F1 reaches it as
// ESC a CR (the ibm3151 entry's kf1; the ibm3101 entry has none, and the
// key's own string is the same), and the box of the entry's acsc reads
// back through the default G1 set.
struct Personality {
  int32_t index;
  std::string terminalType;
  std::string entry;
  // The entry has smso.
  bool standout;
  // The entry has acsc: the ibm3101's has none, so its host draws no box.
  bool box;
};

class Term3151PersonalityLiveTest : public ql::testing::TelnetTerminalTest,
                                    public ::testing::WithParamInterface<Personality> {
 protected:
  Term3151PersonalityLiveTest() : TelnetTerminalTest({"term3151.dll", "IBM 3151", GetParam().terminalType}) {}
  std::string Settings(const std::string& more = {}) const {
    return "[term3151]\r\npersonality=" + std::to_string(GetParam().index) + "\r\n" + more;
  }
};

TEST_P(Term3151PersonalityLiveTest, TheHostDrawsWithItsEntryAndReadsF1) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(ql::testing::EntryLoginScript(GetParam().entry)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  // ESC a, and the CR ends the host's line.
  EXPECT_EQ(Row(2), u"KEY=1b61") << Screen();
  std::u16string type;
  for (const char c : GetParam().terminalType) type += static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  EXPECT_EQ(Row(3), u"TERM=" + type) << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  EXPECT_EQ(Row(6), GetParam().box ? u"  \u250c\u2500\u2510" : u"") << Screen();
  EXPECT_EQ(Row(7), GetParam().box ? u"  \u2514\u2500\u2518" : u"") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), u"STANDOUT plain") << Screen();
  const uint32_t standout = attributes[0].flags;
  EXPECT_EQ(standout, GetParam().standout ? 0x10u : 0u);
  Type(u"\r");
}

// The host asks for the cursor (ESC 5) and reads ESC Y, row, column, CR.
const std::string kCursorReportScript =
    "#!/bin/sh\n"
    "stty raw -echo\n"
    "printf '\\033Y%s' '%*'; printf '\\0335' >&2\n"
    "R=$(dd bs=1 count=5 2>/dev/null | od -An -tx1 | tr -s ' \\n' ' ' | sed 's/^ //;s/ $//')\n"
    "printf '\\033Y! CPR=%s' \"$R\"; printf '\\033Y4 DONE'\n"
    "IFS= read -r done\n";

TEST_P(Term3151PersonalityLiveTest, TheHostReadsTheCursorAddress) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kCursorReportScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"DONE")) << Screen();
  // Row 5, column 10: ESC Y 0x25 0x2A, then the turnaround CR.
  EXPECT_EQ(Row(1), u"CPR=1b 59 25 2a 0d") << Screen();
}

// Block mode: typed text stays on the screen and nothing reaches the host
// until Send, whose read of the whole screen ends in the turnaround CR that
// ends the host's line; the host shows the line's start.
const std::string kBlockSendScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '\\033L\\033Y2 READY\\033H'\n"
    "IFS= read -r line\n"
    "printf '\\033Y4 GOT=[%s]' \"$(printf '%s' \"$line\" | cut -c1-8 | tr -c '[:print:]' '.')\"\n"
    "IFS= read -r done\n";

TEST_P(Term3151PersonalityLiveTest, BlockModeSendsTheScreenOnSend) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kBlockSendScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), Settings("OperatingMode=1\r\n")));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed");
  ASSERT_TRUE(ScreenShows(u"typed")) << Screen();
  EXPECT_EQ(Row(0), u"typed") << "the text stays on the screen";
  PressKey(kKeySend);
  ASSERT_TRUE(ScreenShows(u"GOT=")) << Screen();
  EXPECT_EQ(Row(20).substr(0, 10), u"GOT=[typed") << Screen();
}

INSTANTIATE_TEST_SUITE_P(EachPersonality, Term3151PersonalityLiveTest,
                         ::testing::Values(Personality{0, "IBM-3151", "ibm3151", true, true},
                                           Personality{1, "IBM-3101", "ibm3101", false, false}),
                         [](const ::testing::TestParamInfo<Personality>& info) { return info.param.entry; });

}  // namespace
}  // namespace ql::term3151::test
