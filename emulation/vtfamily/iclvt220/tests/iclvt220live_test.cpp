// The ICL VT220 Plus end to end, as a host program runs it: qln4core.so with
// telnet.dll and iclvt220.dll against inetutils telnetd on 127.0.0.1. The
// host sees the type "vt220" and 24 rows of 80 columns, and a screen tput
// draws from the "vt220" entry (cleared, addressed, bold) lands where it
// should.
#include <gtest/gtest.h>

#include "terminalhosttest.h"

namespace ql::vt::iclvt220::test {
namespace {

class IclVt220Live : public ql::testing::TelnetTerminalTest {
 protected:
  IclVt220Live() : TelnetTerminalTest({"iclvt220.dll", "ICL VT220 Plus", "vt220"}) {}
};

TEST_F(IclVt220Live, TheHostDrawsItsScreenAndGetsTheTypedText) { RunTerminal(TelnetdPort(), ""); }

}  // namespace
}  // namespace ql::vt::iclvt220::test
