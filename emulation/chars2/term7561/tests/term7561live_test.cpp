// The ICL 7561 end to end, as a host program runs it: qln4core.so with
// telnet.dll and term7561.dll against inetutils telnetd on 127.0.0.1. No
// terminfo entry describes this terminal, so the login script paints its
// form with the terminal's own controls: protected labels (DC1), typed
// fields (FS), the start-of-message marker (ESC 6), the host's request for
// the screen (ESC 4) and the states ETX publishes.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "api/records.h"
#include "kernelhost.h"
#include "term7561/term7561keys.h"
#include "terminalhosttest.h"
#include "testing/telnetdpeer.h"

namespace ql::term7561::test {
namespace {

// VT and HT address with the row and the column plus 32; the transmission
// ends with CR, which the terminal line turns into the end of the line the
// script reads. DC3 would be the line's stop character: the form uses DC4
// fields only and the line's flow control is off.
std::string FormScript(const std::string& go) {
  return std::string("#!/bin/sh\n") +
         "stty -echo -ixon\n" + ql::testing::kWaitForWindowSize +
         "printf '\\033@TERM=%s' \"$TERM\"\n"
         "printf '\\013!\\011 SIZE=%s' \"$(stty size)\"\n"
         "printf '\\013#\\011 \\0336\\021Name:\\034BSMITH'\n"
         "printf '\\013$\\011 \\021Age:\\034P42'\n"
         "printf '\\013%%\\011 \\0331\\0334'\n"
         "IFS= read -r reply\n"
         "printf '\\013(\\011 GOT=%s' \"$(printf '%s' \"$reply\" | tr -d ' \\r' | od -An -tx1 | tr -d ' \\n')\"\n"
         "printf '\\003\\013)\\011 SENDING'\n"
         "while [ ! -e '" + go + "' ]; do sleep 0.2; done\n"
         "printf '\\003\\013*\\011 OPEN'\n"
         "sleep 600\n";
}

// A form for the operator: the name field and a numeric age field of two
// cells between protected labels, the SOM before the first label. The
// keyboard is locked while the host paints and opened at the name field;
// the host reads the message Send transmits.
std::string EntryScript(const std::string& go) {
  return "#!/bin/sh\n"
         "stty -echo -ixon\n"
         "printf '\\0331\\003\\033@TERM=%s' \"$TERM\"\n"
         "printf '\\013\"\\011 \\0336\\021Name:\\034D\\0111\\021Age:\\034F\\0119\\021'\n"
         "printf '\\013 \\011HREADY\\013\"\\011\\047\\003'\n"
         "IFS= read -r reply\n"
         "printf '\\013%%\\011 GOT=%s' \"$(printf '%s' \"$reply\" | tr -d ' \\r' | od -An -tx1 | tr -d ' \\n')\"\n"
         "printf '\\0331\\003'\n"
         "while [ ! -e '" + go + "' ]; do sleep 0.2; done\n"
         "printf '\\003\\013&\\011 OPEN'\n"
         "sleep 600\n";
}

class Term7561LiveTest : public ql::testing::TelnetTerminalTest {
 protected:
  Term7561LiveTest() : TelnetTerminalTest({"term7561.dll", "ICL 7561 Emulation", "ICL-7561"}) {}

  int32_t State() {
    using GetIntVarCall = int32_t (*)(uint64_t, SessionVarRecord*);
    auto* get = reinterpret_cast<GetIntVarCall>(dlsym(api.Library(), "GetIntVar"));
    if (!get) return -1;
    SessionVarRecord record{};
    record.Size = sizeof record;
    record.type = kVarInteger;
    record.name = u"Term7561State";
    return get(session_, &record) == 0 ? record.integer : -1;
  }
};

TEST_F(Term7561LiveTest, TheHostPaintsAFormAsksForItAndOpensTheKeyboard) {
  const std::string go = Home().Path("go");
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(FormScript(go)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"SENDING")) << Screen();
  // telnetd hands the login the terminal type in lower case.
  EXPECT_EQ(Row(0), u"TERM=icl-7561") << Screen();
  EXPECT_EQ(Row(1), u"SIZE=25 80") << Screen();
  EXPECT_EQ(Row(3), u"]Name:[SMITH") << Screen();
  EXPECT_EQ(Row(4), u"]Age:[42") << Screen();
  // From the SOM: the labels stay, each field's code and text go.
  EXPECT_EQ(Row(8), u"GOT=14534d495448143432") << "DC4 SMITH DC4 42\n" << Screen();
  EXPECT_EQ(State(), 2) << "SEND, from ESC 4 and ETX";
  // Locked: a typed character only rings.
  Type(u"z");
  kernel::test::PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(Row(9), u"SENDING") << Screen();
  std::ofstream(go).put('\n');
  ASSERT_TRUE(ScreenShows(u"OPEN")) << Screen();
  EXPECT_EQ(State(), 0) << "TYPE, from the ETX alone";
  Type(u"xy");
  ASSERT_TRUE(ScreenShows(u"OPENxy")) << "typed into the screen\n" << Screen();
}

TEST_F(Term7561LiveTest, TheOperatorFillsTheFieldsAndSendsThem) {
  const std::string go = Home().Path("go");
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(EntryScript(go)));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return State() == 0; })) << "the host opens the keyboard";
  Type(u"SMITH");
  PressKey(kKeyNextField);
  Type(u"4x");
  ASSERT_TRUE(kernel::test::PumpUntilQuiet());
  EXPECT_EQ(Row(2), u"]Name:[SMITH     ]Age:[4x]") << Screen();
  PressKey(kKeySend);
  ASSERT_TRUE(kernel::test::PumpUntilQuiet());
  EXPECT_EQ(State(), 0) << "a letter in the numeric field: nothing sent";
  Type(u"2");
  PressKey(kKeySend);
  ASSERT_TRUE(ScreenShows(u"GOT=")) << Screen();
  EXPECT_EQ(Row(5), u"GOT=14534d495448143432") << "DC4 SMITH DC4 42\n" << Screen();
  EXPECT_EQ(State(), 1) << "RECV";
  std::ofstream(go).put('\n');
  ASSERT_TRUE(ScreenShows(u"OPEN")) << Screen();
  EXPECT_EQ(State(), 0);
}

}  // namespace
}  // namespace ql::term7561::test
