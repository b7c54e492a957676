// The Tandem 6530 end to end, as a host program runs it: qln4core.so with
// telnet.dll and tandem653.dll against inetutils telnetd on 127.0.0.1. The
// host sees the terminal type TN6530-8 and, once the window size has
// arrived, 24 rows of 80 columns; its text lands on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::tandem::test {
namespace {

class TandemLiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  TandemLiveTest() : TelnetTerminalTest({"tandem653.dll", "Tandem 6530", "TN6530-8"}) {}
};

// No terminfo entry is named TN6530-8, so the host writes plain text on one
// row: the line ends and positions of the data stream are not asked of it.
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
  EXPECT_EQ(Upper(Reported(Row(0), "TERM")), "TN6530-8") << Screen();
  Type(u"typed\r");
  ASSERT_TRUE(ScreenShows(u"END")) << Screen();
  EXPECT_EQ(Reported(Row(0), "SIZE"), "24 80") << Screen();
  Type(u"\r");
}

}  // namespace
}  // namespace ql::tandem::test
