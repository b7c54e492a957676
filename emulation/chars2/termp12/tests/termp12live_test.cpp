// The P12 end to end, as a host program runs it: qln4core.so with
// telnet.dll and termp12.dll against inetutils telnetd on 127.0.0.1. The
// module announces "MCDONNELL-DOUGLAS-P12", which no terminfo entry
// carries, so each run names the host's own entry for its mode: p12 (ANSI)
// and p12-m (MCDP), each after the entry's is2. The host defines F1, draws
// with the entry, and then runs the ESC @ handshake twice: answered (ACK
// after ^C x) and left unanswered (NAK after five seconds, which only the
// session's periodic notification can send).
#include <gtest/gtest.h>

#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "termp12/termp12tables.h"
#include "testing/telnetdpeer.h"

namespace ql::termp12::test {
namespace {

struct Mode {
  const char* name;
  // The entry the host draws with.
  std::string entry;
  // Where standout starts on row 8: an MCDP marker takes a cell.
  int32_t standoutColumn;
  std::u16string standoutRow;
};

void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

// The host's side: the entry's is2 and F1's definition first, then the
// standard drawing; after it, two handshakes with what came back in hex.
std::string LoginScript(const std::string& entry) {
  std::string script = ql::testing::EntryLoginScript(entry);
  script.insert(script.find('\n') + 1, "tput -T" + entry + " is2\nprintf '\\033P1%%pabc\\033\\\\'\n");
  return script +
         "stty raw -echo\n"
         "printf '\\033@\\003x'\n"
         "ack=$(dd bs=1 count=1 2>/dev/null | od -An -tx1 | tr -d ' \\n')\n"
         "printf '\\004\\033@'\n"
         "nak=$(dd bs=1 count=1 2>/dev/null | od -An -tx1 | tr -d ' \\n')\n"
         "printf '\\004'\n"
         "stty sane -echo\n"
         "T cup 12 0; printf 'HANDSHAKE=%s,%s' \"$ack\" \"$nak\"\n"
         "IFS= read -r done\n";
}

class P12LiveTest : public ql::testing::TelnetTerminalTest, public ::testing::WithParamInterface<Mode> {
 protected:
  P12LiveTest() : TelnetTerminalTest({"termp12.dll", "McDonnell Douglas Series", "MCDONNELL-DOUGLAS-P12"}) {}
};

TEST_P(P12LiveTest, TheHostDrawsWithItsEntryDefinesF1AndHandshakes) {
  const Mode& mode = GetParam();
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(LoginScript(mode.entry)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), "[TermP12]\r\nBlank character=32\r\n"));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  PressKey(kKeyF1);
  Type(u"\r");
  ASSERT_TRUE(ScreenShows(u"DRAWN")) << Screen();
  EXPECT_EQ(Row(2), u"KEY=616263") << "the host's abc\n" << Screen();
  // telnetd hands the type on in lower case.
  EXPECT_EQ(Row(3), u"TERM=mcdonnell-douglas-p12") << Screen();
  EXPECT_EQ(Row(4), u"SIZE=24 80") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(8, attributes), mode.standoutRow) << Screen();
  const uint32_t standout = attributes[mode.standoutColumn].flags;
  const uint32_t plain = attributes[mode.standoutRow.size() - 1].flags;
  EXPECT_NE(standout & kCellReverse, 0u);
  EXPECT_EQ(plain & kCellReverse, 0u);
  Type(u"\r");
  // The second answer waits five seconds for the session's notification.
  ASSERT_TRUE(ScreenShows(u"HANDSHAKE=")) << Screen();
  EXPECT_EQ(Row(12), u"HANDSHAKE=06,15") << Screen();
  Type(u"\r");
}

INSTANTIATE_TEST_SUITE_P(EachMode, P12LiveTest,
                         ::testing::Values(Mode{"Ansi", "p12", 0, u"STANDOUT plain"},
                                           Mode{"Mcdp", "p12-m", 1, u" STANDOUT  plain"}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::termp12::test
