// The linux build end to end, as a host program runs it: qln4core.so with
// telnet.dll and linux.dll against inetutils telnetd on 127.0.0.1. The host
// sees 25 rows of 80 columns, and what full-screen programs draw from the "linux" entry lands as the
// console shows it: "ed" erases from the cursor only, extended colours
// change nothing.
#include <gtest/gtest.h>

#include "terminalhosttest.h"

namespace ql::vt::test {
namespace {

class LinuxLive : public ql::testing::TelnetTerminalTest {
 protected:
  LinuxLive() : TelnetTerminalTest({"linux.dll", "Linux console", "linux"}) {}

  static constexpr int32_t kConsoleRows = 25;
};

TEST_F(LinuxLive, TheHostDrawsWithTheEntrysSequences) { RunHostScreen(kConsoleRows); }

}  // namespace
}  // namespace ql::vt::test
