// The Tandem 6530 end to end, as a host program runs it: qln4core.so with
// telnet.dll and tandem653.dll against inetutils telnetd on 127.0.0.1 and
// against a scripted block-mode host. The host sees the terminal type
// TN6530-8 and, once the window size has arrived, 24 rows of 80 columns;
// its text and the screens tput draws for the terminal land on the page;
// in block mode typing changes the page only and F1 sends the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::tandem::test {
namespace {

class TandemLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  TandemLiveTest() : TelnetTerminalTest({"tandem653.dll", "Tandem 6530", "TN6530-8"}) {}
  // The first row that holds the text, empty when none does.
  std::u16string RowWith(const std::u16string& text) {
    for (int32_t row = 0; row < kRows; ++row)
      if (std::u16string shown = Row(row); shown.find(text) != std::u16string::npos) return shown;
    return {};
  }
};

// No terminfo entry is named TN6530-8, so the host writes plain text: the
// positions of the data stream are not asked of it.
const std::string kTandemLoginScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "printf '[TERM=%s] READY ' \"$TERM\"\n"
    "IFS= read -r line\n"
    "printf '[SIZE=%s] END' \"$(stty size)\"\n"
    "IFS= read -r done\n";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// What a row shows between "[NAME=" and "]".
std::string Reported(const std::u16string& row, const std::string& name) {
  const std::string text = Utf16ToUtf8(row);
  const size_t at = text.find("[" + name + "=");
  if (at == std::string::npos) return "(none)";
  const size_t from = at + name.size() + 2;
  return text.substr(from, text.find(']', from) - from);
}

TEST_F(TandemLiveTest, TheHostSeesTN6530AndAWindowOf24By80) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kTandemLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Upper(Reported(RowWith(u"[TERM="), "TERM")), "TN6530-8") << Screen();
  Type(u"typed\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Reported(RowWith(u"[SIZE="), "SIZE"), "24 80") << Screen();
  Type(u"\r");
}

// The host's TERM is TN6530-8, which has no entry: the script draws with
// the system's tandem653 entry, then prints in hex what F1 sent.
const std::string kTandemTputScript =
    "#!/bin/sh\n"
    "stty -echo\n"
    "t() { tput -Ttandem653 \"$@\"; }\n"
    "t clear\n"
    "t cup 5 10; printf 'PLACED'\n"
    "t cup 7 2; printf 'plain '; t smso; printf 'STAND'; t sgr0\n"
    "t cup 9 0; printf 'erase me'; t cup 9 5; t el\n"
    "t cup 16 0; printf 'kept'; t cup 17 0; printf 'erased'; t cup 16 2; t ed\n"
    "t cup 12 0; printf 'READY'\n"
    "IFS= read -r key\n"
    "t cup 14 0; printf 'KEY=%s.' \"$(printf '%s' \"$key\" | od -An -tx1 | tr -d ' \\n')\"\n"
    "IFS= read -r done\n";

// The headless kernel answers no default attribute, so the module's colour
// map, reset from colours 0 and 15, gives standout other colours and drops
// its flag: the session maps no colours, as the entry's programs expect.
constexpr char kNoColourMapping[] = "[Tandem653]\r\nColourMappingDisable=1\r\n";

TEST_F(TandemLiveTest, ScreensDrawnWithTheTandemEntryLandAndF1ArrivesWithItsPosition) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kTandemTputScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), kNoColourMapping));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  EXPECT_EQ(Row(5), u"          PLACED") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(7, attributes), u"  plain  STAND") << Screen();
  EXPECT_TRUE(attributes[8].flags & kCellReverse) << "the attribute cell";
  EXPECT_TRUE(attributes[10].flags & kCellReverse) << "the text after it";
  EXPECT_FALSE(attributes[3].flags & kCellReverse);
  EXPECT_EQ(Row(9), u"erase") << Screen();
  EXPECT_EQ(Row(16), u"ke") << Screen();
  EXPECT_EQ(Row(17), u"") << Screen();
  // F1 at row 12, column 5: SOH, "@", the row and column from 32 on, CR.
  PressKey(37);
  ASSERT_TRUE(ScreenShows(u"KEY=")) << Screen();
  EXPECT_EQ(Row(14), u"KEY=01402c25.") << Screen();
  Type(u"\r");
}

// A block-mode host: the mode switch with its block check, the protect
// submode, a label, an unprotected field at row 5 column 10 and the cursor
// in it, the keyboard unlocked.
constexpr char kBlockForm[] = "\x01" "B\x03" "Z" "\x1bW" "\x11\x25\x24" "NAME:" "\x11\x25\x2a" "\x1d @" "\x13\x25\x2b"
                              "\x1b" "b";

TEST_F(TandemLiveTest, ABlockModeHostGetsNothingWhileTheFieldIsTypedAndTheBlockOnF1) {
  using ql::testing::HostStep;
  // F1 from row 5, column 16 of page 1, framed for telnet: ETX and NUL. The
  // telnet stream sends CR as CR NUL.
  ql::testing::ScriptedHost host({HostStep::Send(kBlockForm), HostStep::Expect(std::string("\x01@!%0\r\0\x03\0", 9))});
  ASSERT_TRUE(host.Started());
  ASSERT_NO_FATAL_FAILURE(Start(host.Port(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(24).find(u"BLOCK") != std::u16string::npos; })) << Screen();
  Type(u"hello");
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(5) == u"    NAME:  hello"; })) << Screen();
  EXPECT_EQ(host.Received().find("hello"), std::string::npos) << ql::testing::EscapeBytes(host.Received());
  PressKey(37);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(24).find(u"KBD LOCKED") != std::u16string::npos; }))
      << Screen();
}

// The host reads the write page after F1 (ESC <): the typed field, its
// address as DC1 row column, at once and followed by EOT; then its answer
// screen replaces the page.
TEST_F(TandemLiveTest, TheHostsReadOfTheWritePageAfterF1GetsTheTypedFieldAndEot) {
  using ql::testing::HostStep;
  ql::testing::ScriptedHost host({HostStep::Send(kBlockForm), HostStep::Expect(std::string("\x01@!%0\r\0\x03\0", 9)),
                                  HostStep::Send("\x1b<"), HostStep::Expect("\x11%+hello\x04"),
                                  HostStep::Send("\x1bq\x11\x20\x20" "ACCEPTED" "\x1b" "b")});
  ASSERT_TRUE(host.Started());
  ASSERT_NO_FATAL_FAILURE(Start(host.Port(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(24).find(u"BLOCK") != std::u16string::npos; })) << Screen();
  Type(u"hello");
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return Row(5) == u"    NAME:  hello"; })) << Screen();
  PressKey(37);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Row(0) == u"ACCEPTED" && Row(5).empty(); })) << Screen();
}

}  // namespace
}  // namespace ql::tandem::test
